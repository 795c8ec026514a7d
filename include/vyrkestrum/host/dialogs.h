// The standard save dialog of the host layer and the modal results of dialogs.
// Docs: docs/filesys-save-dialog.md.
//
// Windows: the common dialog (GetSaveFileName); ErrorCode() is its extended error code.
// POSIX: the desktop's file chooser, zenity or else kdialog, found on PATH and run with an
// argument vector (never through a shell); the chosen native path comes back as a library path.
// Without a display (DISPLAY and WAYLAND_DISPLAY unset) or a chooser, or when the chooser fails,
// Execute returns false with ErrorCode() CDERR_DIALOGFAILURE. The chooser cannot report the
// filter the user picked, so FilterIndex stays as it was.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "vyrkestrum/host/classes.h"
#include "vyrkestrum/host/export.h"
#include "vyrkestrum/host/types.h"

namespace vyr {

// ---- Modal results ----------------------------------------------------------------------------
using TModalResult = Integer;
inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOk = 1;
inline constexpr TModalResult mrCancel = 2;
inline constexpr TModalResult mrAbort = 3;
inline constexpr TModalResult mrRetry = 4;
inline constexpr TModalResult mrIgnore = 5;
inline constexpr TModalResult mrYes = 6;
inline constexpr TModalResult mrNo = 7;

// Extended error codes of the common dialogs that the layer itself reports. <commdlg.h> defines
// the same names as macros; they are set aside while these are declared.
#pragma push_macro("CDERR_DIALOGFAILURE")
#pragma push_macro("FNERR_BUFFERTOOSMALL")
#undef CDERR_DIALOGFAILURE
#undef FNERR_BUFFERTOOSMALL
inline constexpr Cardinal CDERR_DIALOGFAILURE = 0xFFFF;
inline constexpr Cardinal FNERR_BUFFERTOOSMALL = 0x3003;
#pragma pop_macro("FNERR_BUFFERTOOSMALL")
#pragma pop_macro("CDERR_DIALOGFAILURE")

// ---- The save dialog --------------------------------------------------------------------------
class VYR_API TSaveDialog : public TComponent {
 public:
  explicit TSaveDialog(TComponent* AOwner);

  // The proposed name before Execute, the chosen one after it (unchanged after a cancel).
  const std::string& FileName() const { return FFileName; }
  void SetFileName(const std::string& Value) { FFileName = Value; }
  // "Description|pattern|Description|pattern..."; patterns separated by ";".
  const std::string& Filter() const { return FFilter; }
  void SetFilter(const std::string& Value) { FFilter = Value; }
  // 1-based; the filter chosen in the dialog afterwards.
  Integer FilterIndex() const { return FFilterIndex; }
  void SetFilterIndex(Integer Value) { FFilterIndex = Value; }
  const std::string& Title() const { return FTitle; }
  void SetTitle(const std::string& Value) { FTitle = Value; }
  const std::string& InitialDir() const { return FInitialDir; }
  void SetInitialDir(const std::string& Value) { FInitialDir = Value; }

  // Shows the dialog; true when the user accepted a name. False for a cancel (ErrorCode() 0)
  // and for a failure (ErrorCode() not 0).
  virtual Boolean Execute();
  // The extended error code of the last Execute; 0 after success or a cancel.
  Cardinal ErrorCode() const { return FErrorCode; }

 protected:
  void SetErrorCode(Cardinal Value) { FErrorCode = Value; }

 private:
  std::string FFileName;
  std::string FFilter;
  Integer FFilterIndex = 1;
  std::string FTitle;
  std::string FInitialDir;
  Cardinal FErrorCode = 0;
};

// ---- Replacing the standard dialog ------------------------------------------------------------
// Components that show a save dialog make it with CreateSaveDialog, so that an application (or
// a test) can put its own in its place. An empty factory restores TSaveDialog.
using TSaveDialogFactory = std::function<std::unique_ptr<TSaveDialog>(TComponent* Owner)>;
VYR_API void SetSaveDialogFactory(TSaveDialogFactory Factory);
VYR_API std::unique_ptr<TSaveDialog> CreateSaveDialog(TComponent* Owner);

}  // namespace vyr
