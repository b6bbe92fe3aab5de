#pragma once

#include "engine/scene/component.h"
#include "toolkit/fwd.h"

namespace tarq {

/// Hosts the routines of plain objects (see Tarq_Utilities::mbSurrogate), and keeps its object across scene loads.
class Tarq_MbSurrogate : public Script {
 public:
  SETTINGS_OF(Tarq_MbSurrogate);

  void OnCreate() override;
};

}  // namespace tarq
