/*
 * Turns save text into its stored form and back. With a key, Seal encrypts the text with AES in
 * CBC mode and writes the bytes as Base64, and Unseal undoes these steps in reverse order. The
 * helpers report a bad argument or a failed cipher run as std::invalid_argument, which Encrypt and
 * Decrypt log and turn into an empty result. Unseal turns that result into a DataError, so its
 * callers have a single type to catch for text that cannot be read.
 */
#include "toolkit/save/sealing.h"

#include <openssl/evp.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <stdexcept>

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "toolkit/save/save_manager.h"

namespace tarq {
namespace {

using Bytes = Tarq_SaveManager::Bytes;

// Part of the file format: saves are readable only with this vector.
constexpr std::string_view kInitialisationVector = "7204861395518237";
// The AES block size is the same for all three key lengths. It is also the length of the vector
// and the most that padding can add.
constexpr std::size_t kBlockSize = 16;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The values are those that EVP_CipherInit_ex expects for its last argument.
enum class Direction { Decrypt = 0, Encrypt = 1 };

const unsigned char* Raw(std::string_view bytes) { return reinterpret_cast<const unsigned char*>(bytes.data()); }
unsigned char* Writable(Bytes& bytes) { return reinterpret_cast<unsigned char*>(bytes.data()); }

std::string ToBase64(std::string_view bytes) {
  // Every started group of 3 bytes gives 4 characters, and EVP_EncodeBlock also writes a closing
  // zero, hence the extra 1. For 32 bytes that is 44 + 1, and the resize drops the zero.
  std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
  text.resize(EVP_EncodeBlock(Writable(text), Raw(bytes), static_cast<int>(bytes.size())));
  return text;
}

/// White space, such as the line break that an editor adds, is passed over.
Bytes FromBase64(std::string_view spacedText) {
  std::string text;
  std::ranges::copy_if(spacedText, std::back_inserter(text),
                       [](char c) { return c != ' ' && c != '\t' && c != '\r' && c != '\n'; });
  // Without any '=' find gives npos, which min turns into the text's length, so the padding counts
  // as 0.
  const std::size_t paddingStart = std::min(text.find('='), text.size());
  const std::size_t padding = text.size() - paddingStart;
  const bool wellPadded =
      text.size() % 4 == 0 && padding <= 2 && text.find_first_not_of('=', paddingStart) == std::string::npos;

  Bytes bytes(text.size() / 4 * 3, '\0');
  const int decoded = wellPadded ? EVP_DecodeBlock(Writable(bytes), Raw(text), static_cast<int>(text.size())) : -1;
  if (decoded != static_cast<int>(bytes.size())) throw engine::DataError("the text is not Base64");
  // EVP_DecodeBlock counts padding as zero bytes: "QUI=" decodes to 3 bytes, of which the last is
  // cut to leave "AB".
  bytes.resize(bytes.size() - padding);
  return bytes;
}

/// Each character outside ASCII becomes one question mark.
Bytes ToAscii(std::string_view utf8) {
  Bytes ascii;
  for (const unsigned char byte : utf8) {
    // In UTF-8 the bytes after a character's first have the form 10xxxxxx. Skipping them makes a
    // two-byte letter count once towards the key length that CipherFor checks.
    const bool continuesCharacter = (byte & 0xC0U) == 0x80U;
    if (!continuesCharacter) ascii += byte < 0x80U ? static_cast<char>(byte) : '?';
  }
  return ascii;
}

void RequireFilled(std::string_view argument, std::string_view name) {
  if (argument.empty()) throw std::invalid_argument(fmt::format("the argument \"{}\" is empty", name));
}

const EVP_CIPHER* CipherFor(std::string_view key) {
  switch (key.size()) {
    case 16: return EVP_aes_128_cbc();
    case 24: return EVP_aes_192_cbc();
    case 32: return EVP_aes_256_cbc();
    default: throw std::invalid_argument("the key must have 16, 24 or 32 characters");
  }
}

Bytes RunCipher(Direction direction, std::string_view input, std::string_view key, std::string_view iv) {
  RequireFilled(key, "Key");
  RequireFilled(iv, "IV");
  if (iv.size() != kBlockSize) throw std::invalid_argument("the initialisation vector must have 16 bytes");

  const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                EVP_CIPHER_CTX_free);
  // Padding adds 1 to 16 bytes when encrypting: 20 bytes become 32, and 32 become 48. The final
  // step writes its tail behind the body, and the resize keeps just the two.
  Bytes output(input.size() + kBlockSize, '\0');
  int body = 0;
  int tail = 0;
  const bool done =
      context &&
      EVP_CipherInit_ex(context.get(), CipherFor(key), nullptr, Raw(key), Raw(iv), static_cast<int>(direction)) == 1 &&
      EVP_CipherUpdate(context.get(), Writable(output), &body, Raw(input), static_cast<int>(input.size())) == 1 &&
      EVP_CipherFinal_ex(context.get(), Writable(output) + body, &tail) == 1;
  if (!done) throw std::invalid_argument("the padding is invalid: the key is wrong or the data is damaged");
  output.resize(body + tail);
  return output;
}

std::string_view WithoutByteOrderMark(std::string_view text) {
  return text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text;
}

}  // namespace

Bytes Tarq_SaveManager::EncryptStringToBytes(std::string_view plainText, std::string_view key, std::string_view iv) {
  RequireFilled(plainText, "plainText");
  return RunCipher(Direction::Encrypt, plainText, key, iv);
}

std::string Tarq_SaveManager::DecryptStringFromBytes(std::string_view cipherText, std::string_view key,
                                                     std::string_view iv) {
  RequireFilled(cipherText, "cipherText");
  // The view points into the temporary that RunCipher returns, so it must be copied into a string
  // within this same expression.
  return std::string(WithoutByteOrderMark(RunCipher(Direction::Decrypt, cipherText, key, iv)));
}

std::optional<Bytes> Tarq_SaveManager::Encrypt(std::string_view text, std::string_view keyText) {
  try {
    return EncryptStringToBytes(text, ToAscii(keyText), kInitialisationVector);
  } catch (const std::invalid_argument& error) {
    Log::Info("Error: {0}", error.what());
    return std::nullopt;
  }
}

std::string Tarq_SaveManager::Decrypt(std::string_view cipherBytes, std::string_view keyText) {
  try {
    return DecryptStringFromBytes(cipherBytes, ToAscii(keyText), kInitialisationVector);
  } catch (const std::invalid_argument& error) {
    Log::Info("Error: {0}", error.what());
    return {};
  }
}

std::optional<std::string> Seal(std::string text, std::string_view key) {
  // An empty key means no encryption, so even an empty text passes; with a key, an empty text
  // gives nothing, as EncryptStringToBytes refuses it.
  if (key.empty()) return text;
  const std::optional<Bytes> bytes = Tarq_SaveManager::Encrypt(text, key);
  return bytes ? std::optional(ToBase64(*bytes)) : std::nullopt;
}

std::string Unseal(std::string_view sealed, std::string_view key) {
  if (key.empty()) return std::string(sealed);
  std::string text = Tarq_SaveManager::Decrypt(FromBase64(WithoutByteOrderMark(sealed)), key);
  // Decrypt signals failure by an empty text. Seal never encrypts an empty one, so no text it
  // sealed is mistaken for a failure here.
  if (text.empty()) throw engine::DataError("the text cannot be decrypted");
  return text;
}

}  // namespace tarq
