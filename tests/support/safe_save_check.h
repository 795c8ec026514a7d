// The one check every saver of whole files must pass: whatever step of a save fails, the old
// file is left byte for byte and no scratch file stays behind; a name with a NUL is refused; on
// POSIX a link planted at a guessable scratch name is not followed and the file keeps its mode.
#pragma once
#include <functional>
#include <string>

namespace vyr::test {

// Save(Name) writes the saver's content (anything but "old contents") to Name and returns true,
// or returns false when the saver reports the failure it is documented to report (callers turn
// the expected exception into false, so that any other exception fails the test).
void CheckSafeSave(const std::function<bool(const std::string& Name)>& Save);

// CheckSafeSave for a saver that raises Error on failure.
template <class Error>
void CheckSafeSaveRaising(const std::function<void(const std::string& Name)>& Save) {
  CheckSafeSave([&](const std::string& Name) {
    try {
      Save(Name);
      return true;
    } catch (const Error&) {
      return false;
    }
  });
}

}  // namespace vyr::test
