/*
 * Cuts the text of a shader into passes, line by line. Parse hands each line to ReadLine, which
 * obeys directives and appends other lines to the string that code_ points at: at first the shared
 * text, later a stage of the newest pass. BeginStage copies the shared text to the head of a
 * stage; it is complete by then, since nothing joins it after the first #pass. Problems end in
 * Fail, which throws with the line reached.
 */
#include "engine/render/shader_parser.h"

#include <fmt/core.h>

#include <initializer_list>

#include <algorithm>
#include "engine/core/json.h"
#include "engine/core/text.h"

namespace engine {
namespace {

/// Removes and answers what comes before the first of the separators.
std::string_view TakeUntil(std::string_view& text, std::string_view separators) {
  const std::string_view taken = text.substr(0, text.find_first_of(separators));
  // The separator goes too: "cull=none" cut at "=" answers "cull" and leaves "none". When none is
  // found, the whole text is taken and min keeps the prefix within it.
  text.remove_prefix(std::min(taken.size() + 1, text.size()));
  return taken;
}

std::string_view TakeWord(std::string_view& text) {
  text = Trim(text);
  return TakeUntil(text, " \t");
}

// Good for one Parse, since the fields gather the line count and the passes, and the result is
// moved out of them.
class ShaderParser {
 public:
  explicit ShaderParser(std::string_view file) : file_(file) {}

  std::vector<ShaderPass> Parse(std::string_view text) {
    while (!text.empty()) {
      ++lineNumber_;
      ReadLine(TakeUntil(text, "\n"));
    }
    if (passes_.empty()) Fail("a shader needs at least one #pass");
    // Other passes are checked when the next #pass begins; the last has no successor.
    CheckLastPass();
    return std::move(passes_);
  }

 private:
  void ReadLine(std::string_view line) {
    // The comment is cut off only to read directives. Code is appended from `line`, comments and
    // blank lines included, so that the numbers set by #line stay in step.
    std::string_view rest = line.substr(0, line.find("//"));
    const std::string_view word = TakeWord(rest);
    if (word == "#pass") {
      BeginPass(Trim(rest));
    } else if (word == "#state") {
      ReadState(PassFor(word).state, rest);
    } else if (word == "#vertex") {
      BeginStage(PassFor(word).vertexCode);
    } else if (word == "#fragment") {
      BeginStage(PassFor(word).fragmentCode);
    } else if (code_ != nullptr) {
      code_->append(line).append("\n");
    } else if (!word.empty()) {
      Fail("the code of a pass belongs below #vertex or #fragment");
    }
  }

  void BeginPass(std::string_view name) {
    if (!passes_.empty()) CheckLastPass();
    passes_.push_back({.name = std::string(name)});
    // The old pointer may lead into a pass that push_back has just moved.
    code_ = nullptr;
  }

  void CheckLastPass() const {
    // A stage that has begun is never empty, as BeginStage writes its #line directives at once. A
    // missing vertex stage is let through.
    if (passes_.back().fragmentCode.empty()) Fail(fmt::format("pass \"{}\" has no #fragment", passes_.back().name));
  }

  ShaderPass& PassFor(std::string_view directive) {
    if (passes_.empty()) Fail(fmt::format("{} comes before the first #pass", directive));
    return passes_.back();
  }

  /// The #line directives make the compiler's complaints name lines of the file.
  void BeginStage(std::string& code) {
    if (!code.empty()) Fail("the pass has this stage already");
    code = fmt::format("#line 1\n{}#line {}\n", shared_, lineNumber_ + 1);
    code_ = &code;
  }

  void ReadState(PassState& state, std::string_view settings) const {
    for (std::string_view value = TakeWord(settings); !value.empty(); value = TakeWord(settings)) {
      const std::string_view key = TakeUntil(value, "=");
      if (key == "blend") {
        state.blend = Choose<BlendMode>(key, value, {"opaque", "transparent", "additive"});
      } else if (key == "cull") {
        state.cull = Choose<CullMode>(key, value, {"back", "front", "none"});
      } else if (key == "stencil") {
        state.stencil = Choose<StencilMode>(key, value, {"off", "mark", "inside", "outside"});
      } else {
        // The right side is evaluated first, so a bad value is reported before an unknown key.
        SwitchNamed(state, key) = Choose<bool>(key, value, {"off", "on"});
      }
    }
  }

  std::optional<bool>& SwitchNamed(PassState& state, std::string_view key) const {
    if (key == "depthTest") return state.depthTest;
    if (key == "depthWrite") return state.depthWrite;
    if (key == "colorWrite") return state.colorWrite;
    Fail(fmt::format("unknown state \"{}\"", key));
  }

  /// `names` are in the order of T's values.
  template <class T>
  T Choose(std::string_view key, std::string_view value, std::initializer_list<std::string_view> names) const {
    const auto* found = std::find(names.begin(), names.end(), value);
    if (found == names.end()) Fail(fmt::format("\"{}\" is no value of {}", value, key));
    // The position becomes the value: "additive" stands at 2 and gives the BlendMode numbered 2,
    // "on" gives true.
    return static_cast<T>(found - names.begin());
  }

  [[noreturn]] void Fail(std::string_view problem) const {
    throw DataError(fmt::format("{}: line {}: {}", file_, lineNumber_, problem));
  }

  std::string_view file_;
  int lineNumber_ = 0;
  std::string shared_;
  std::string* code_ = &shared_;  // where lines go; null between a #pass and its first stage
  std::vector<ShaderPass> passes_;
};

}  // namespace

std::vector<ShaderPass> ParseShader(std::string_view text, std::string_view file) {
  return ShaderParser(file).Parse(text);
}

}  // namespace engine
