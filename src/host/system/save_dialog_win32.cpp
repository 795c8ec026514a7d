// The save dialog on Windows: the common dialog, with its extended error code on failure. The
// library's header comes first: <commdlg.h> defines the error code names as macros.
#include "vyrkestrum/host/dialogs.h"

#include <windows.h>
#include <commdlg.h>

#include <algorithm>
#include <vector>

#include "host/encoding/ansi_codepage.h"

namespace vyr {

namespace {

// Room for the longest path the system takes.
constexpr std::size_t kNameRoom = 32768;

std::u16string Wide(const std::string& S) { return detail::AnsiToUtf16(S); }
const wchar_t* W(const std::u16string& S) { return S.empty() ? nullptr : reinterpret_cast<const wchar_t*>(S.c_str()); }

}  // namespace

Boolean TSaveDialog::Execute() {
  SetErrorCode(0);
  const std::u16string name = Wide(FileName());
  if (name.size() >= kNameRoom) {
    SetErrorCode(FNERR_BUFFERTOOSMALL);
    return false;
  }
  std::vector<char16_t> buffer(kNameRoom, u'\0');
  std::copy(name.begin(), name.end(), buffer.begin());
  // "Description|pattern|..." becomes the system's list of texts ending with an empty one.
  std::u16string filter = Wide(Filter());
  for (char16_t& c : filter)
    if (c == u'|') c = u'\0';
  if (!filter.empty()) filter.append(2, u'\0');
  const std::u16string title = Wide(Title());
  const std::u16string initialDir = Wide(InitialDir());

  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = GetActiveWindow();
  ofn.lpstrFilter = filter.empty() ? nullptr : reinterpret_cast<const wchar_t*>(filter.c_str());
  ofn.nFilterIndex = static_cast<DWORD>(FilterIndex() < 0 ? 0 : FilterIndex());
  ofn.lpstrFile = reinterpret_cast<wchar_t*>(buffer.data());
  ofn.nMaxFile = static_cast<DWORD>(buffer.size());
  ofn.lpstrTitle = W(title);
  ofn.lpstrInitialDir = W(initialDir);
  ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST;
  if (!GetSaveFileNameW(&ofn)) {
    SetErrorCode(CommDlgExtendedError());
    return false;
  }
  std::u16string chosen(buffer.data());
  SetFileName(detail::Utf16ToAnsi(chosen));
  SetFilterIndex(static_cast<Integer>(ofn.nFilterIndex));
  return true;
}

}  // namespace vyr
