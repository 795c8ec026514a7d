// TUnivSaveDialog: asks for the name of a file to save, then settles with the application
// whether the directory may be used and whether an existing file may be overwritten.
// Docs: docs/filesys-save-dialog.md.
//
// With UseStandardDialog the host's save dialog is shown (made by CreateSaveDialog, so an
// application or test may replace it), configured from Parameters; otherwise OnFileSelect is the
// whole dialog and OnFileCheck tells whether a file exists, so the component can serve any front
// end. Replies are modal results: mrOk 1, mrCancel 2, mrYes 6, mrNo 7.
#pragma once
#include <functional>
#include <string>

#include "vyrkestrum/host/classes.h"
#include "vyrkestrum/host/designer.h"
#include "vyrkestrum/host/dialogs.h"
#include "vyrkestrum/host/export.h"
#include "vyrkestrum/host/types.h"

namespace vyr {

using TOnFileSelectEvent = std::function<void(TObject* Sender, const std::string& Parameters, TModalResult& UserAction,
                                              std::string& SelectedFileName)>;
using TOnFileCheckEvent = std::function<void(TObject* Sender, const std::string& FileName, Boolean& FileDoesExist)>;
using TOnOverwriteEvent =
    std::function<void(TObject* Sender, const std::string& FileName, TModalResult& OverwriteReply)>;
using TOnForbiddenDirEvent =
    std::function<void(TObject* Sender, const std::string& Path, TModalResult& ForbiddenDirReply)>;

class VYR_API TUnivSaveDialog : public TComponent {
  VYR_PUBLISHED  // the table: in the module's class_records.cpp
 public:
  // The class record the designer and the class registry know it by.
  static TComponentClass ClassInfo();
  // Parameters "", FileName "", UseStandardDialog true, FilterIndex 1, ForbiddenDir "", no events.
  explicit TUnivSaveDialog(TComponent* AOwner);
  ~TUnivSaveDialog() override;

  // ---- Properties -----------------------------------------------------------------------------
  // Blank-separated name=value pairs (quoted values may hold blanks and "="). The standard dialog
  // reads filter, ext (forced onto the chosen name), caption and initialdir.
  const std::string& Parameters() const { return FParameters; }
  void SetParameters(const std::string& Value) { FParameters = Value; }
  // The proposed name before Execute; the name of the last pass after it, also a cancelled one.
  const std::string& FileName() const { return FFileName; }
  void SetFileName(const std::string& Value) { FFileName = Value; }
  Boolean UseStandardDialog() const { return FUseStandardDialog; }
  void SetUseStandardDialog(Boolean Value) { FUseStandardDialog = Value; }
  // The standard dialog's filter, kept from one Execute to the next.
  Integer FilterIndex() const { return FFilterIndex; }
  void SetFilterIndex(Integer Value) { FFilterIndex = Value; }
  // Files below this directory are saved only with OnForbiddenDir's consent.
  const std::string& ForbiddenDir() const { return FForbiddenDir; }
  void SetForbiddenDir(const std::string& Value) { FForbiddenDir = Value; }

  // ---- Events ---------------------------------------------------------------------------------
  TOnFileSelectEvent OnFileSelect;  // the dialog itself when UseStandardDialog is false
  TOnFileCheckEvent OnFileCheck;    // does the file exist? (UseStandardDialog false; unset: no)
  TOnOverwriteEvent OnOverwrite;    // mrYes overwrite, mrNo choose again, mrCancel give up
  TOnForbiddenDirEvent OnForbiddenDir;  // mrYes use it (also when unset), mrCancel give up, else choose again

  // ---- Operations -----------------------------------------------------------------------------
  // Shows the dialog until a name is settled: true when it may be saved, false when the user
  // gave up. EVYRFileSysError (component message form) for "Error in standard dialog (errnum =
  // $XXXX).", "File select dialog is not assigned", "Overwrite dialog is not assigned" (an
  // existing file without OnOverwrite) and "Invalid reply argument from overwrite dialog".
  Boolean Execute();
  // True when Directory is not empty and begins with ForbiddenDir, ASCII case ignored; false
  // when ForbiddenDir is empty.
  Boolean IsForbiddenDir(const std::string& Directory) const;

  // The value of Name (case ignored) in Parameters; "" when absent.
  std::string ExtractParamAsString(const std::string& Name) const;
  // The decimal integer / number (point or comma, exponent allowed) at the start of the value.
  // An empty or absent value raises EVYRFileSysError "<Name> is not specified in property
  // Parameters".
  Integer ExtractParamAsInt(const std::string& Name) const;
  Double ExtractParamAsDouble(const std::string& Name) const;

 private:
  enum PassEnd { peContinue, peAccepted, peRefused };
  // One pass of Execute; peContinue asks for another.
  PassEnd Pass();
  TModalResult RunStandardDialog();
  TModalResult RunSelectEvent();
  PassEnd OverwriteCheck();
  std::string RequiredParam(const std::string& Name) const;

  std::string FParameters;
  std::string FFileName;
  Boolean FUseStandardDialog = true;
  Integer FFilterIndex = 1;
  std::string FForbiddenDir;
};

}  // namespace vyr
