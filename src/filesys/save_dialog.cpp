/*
 * Asks for a file name to save under and repeats until the name is accepted or the user refuses.
 * Each pass gets a name from the standard save dialog, set up from attributes in FParameters, or
 * from the OnFileSelect event. It then lets OnForbiddenDir object to a directory that starts with
 * FForbiddenDir, and asks OnOverwrite when the file already exists. FFileName and FFilterIndex
 * keep the last proposal, so a repeated pass starts from it.
 */
#include "vyrkestrum/filesys/save_dialog.h"

#include "dstruct/number_prefix.h"
#include "host/files/file_probe.h"
#include "strings/number_readers.h"
#include "vyrkestrum/filesys/paths.h"
#include "vyrkestrum/foundation/errors.h"
#include "vyrkestrum/host/charcase.h"
#include "vyrkestrum/host/convert.h"
#include "vyrkestrum/host/file_names.h"
#include "vyrkestrum/streams/xml_tags.h"

namespace vyr {

TUnivSaveDialog::TUnivSaveDialog(TComponent* AOwner) : TComponent(AOwner) {}
TUnivSaveDialog::~TUnivSaveDialog() = default;

// Only peContinue loops, showing the dialog again.
Boolean TUnivSaveDialog::Execute() {
  for (;;) {
    const PassEnd end = Pass();
    if (end != peContinue) return end == peAccepted;
  }
}

TUnivSaveDialog::PassEnd TUnivSaveDialog::Pass() {
  if ((FUseStandardDialog ? RunStandardDialog() : RunSelectEvent()) != mrOk) return peRefused;
  const std::string dir = ExtractFilePath(FFileName);
  if (IsForbiddenDir(dir)) {
    // Without a handler the forbidden directory is accepted; mrCancel refuses, and any other reply
    // but mrYes starts a new pass.
    TModalResult reply = mrYes;
    if (OnForbiddenDir) OnForbiddenDir(this, dir, reply);
    if (reply == mrCancel) return peRefused;
    if (reply != mrYes) return peContinue;
  }
  return OverwriteCheck();
}

TModalResult TUnivSaveDialog::RunStandardDialog() {
  TModalResult action = mrCancel;
  const std::unique_ptr<TSaveDialog> dialog = CreateSaveDialog(this);
  dialog->SetFilter(ExtractParamAsString("filter"));
  dialog->SetTitle(ExtractParamAsString("caption"));
  dialog->SetInitialDir(ExtractParamAsString("initialdir"));
  dialog->SetFilterIndex(FFilterIndex);
  dialog->SetFileName(FFileName);
  // A false Execute with error code 0 is a plain cancel; a nonzero code raises, written as four
  // hex digits.
  if (dialog->Execute())
    action = mrOk;
  else if (dialog->ErrorCode() != 0)
    RaiseComponentError<EVYRFileSysError>(
        *this, "Error in standard dialog (errnum = $" + IntToHex(static_cast<Int64>(dialog->ErrorCode()), 4) + ").");
  FFileName = dialog->FileName();
  FFilterIndex = dialog->FilterIndex();
  // An empty name (a cancel without proposal) stays empty rather than becoming ".ext".
  const std::string ext = ExtractParamAsString("ext");
  // The "ext" parameter replaces any extension: "report.doc" with ext "txt" becomes "report.txt".
  if (!ext.empty() && !FFileName.empty()) FFileName = StripExtension(FFileName) + "." + ext;
  return action;
}

TModalResult TUnivSaveDialog::RunSelectEvent() {
  if (!OnFileSelect) RaiseComponentError<EVYRFileSysError>(*this, "File select dialog is not assigned");
  // A handler that leaves action alone refuses.
  TModalResult action = mrCancel;
  OnFileSelect(this, FParameters, action, FFileName);
  return action;
}

TUnivSaveDialog::PassEnd TUnivSaveDialog::OverwriteCheck() {
  Boolean exists = false;
  // A custom selector is only checked through OnFileCheck; without it the name counts as new and
  // is accepted.
  if (FUseStandardDialog)
    exists = detail::FileExistsAt(FFileName);
  else if (OnFileCheck)
    OnFileCheck(this, FFileName, exists);
  if (!exists) return peAccepted;
  if (!OnOverwrite) RaiseComponentError<EVYRFileSysError>(*this, "Overwrite dialog is not assigned");
  // mrNo, the default, asks again; replies other than mrYes, mrNo and mrCancel raise.
  TModalResult reply = mrNo;
  OnOverwrite(this, FFileName, reply);
  switch (reply) {
    case mrYes:
      return peAccepted;
    case mrCancel:
      return peRefused;
    case mrNo:
      return peContinue;
    default:
      RaiseComponentError<EVYRFileSysError>(*this, "Invalid reply argument from overwrite dialog");
  }
}

Boolean TUnivSaveDialog::IsForbiddenDir(const std::string& Directory) const {
  // Case-insensitive prefix test: "C:\Windows" forbids "c:\windows\temp\".
  return !FForbiddenDir.empty() && !Directory.empty() && LowerCase(Directory).starts_with(LowerCase(FForbiddenDir));
}

std::string TUnivSaveDialog::ExtractParamAsString(const std::string& Name) const {
  return ScanForXMLAttrib(FParameters, Name);
}

std::string TUnivSaveDialog::RequiredParam(const std::string& Name) const {
  std::string value = ExtractParamAsString(Name);
  // An empty attribute counts as not specified.
  if (value.empty()) RaiseComponentError<EVYRFileSysError>(*this, Name + " is not specified in property Parameters");
  return value;
}

Integer TUnivSaveDialog::ExtractParamAsInt(const std::string& Name) const {
  Integer pos = 1;
  return detail::ReadDecimal(RequiredParam(Name), pos);
}

Double TUnivSaveDialog::ExtractParamAsDouble(const std::string& Name) const {
  return detail::ScanTextNumber(RequiredParam(Name));
}

}  // namespace vyr
