// The universal save dialog, with a scripted standard dialog in place of the platform's.
#include "vyrkestrum/filesys/save_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "support/test_support.h"
#include "vyrkestrum/foundation/errors.h"
#include "vyrkestrum/host/paths.h"

namespace vyr {
namespace {

// What the scripted dialog does when shown: accept a name, cancel, or fail with an error code.
struct Step {
  // Accept makes Execute return true; Fail also stores Error as the dialog's error code, while the
  // other outcomes clear it.
  enum { Accept, Cancel, Fail } Outcome = Accept;
  std::string FileName;   // set on the dialog unless empty
  Integer FilterIndex = 0;  // set on the dialog unless 0
  Cardinal Error = 0;
};

// What the component handed to the dialog.
struct Shown {
  std::string Filter, Title, InitialDir, FileName;
  Integer FilterIndex;
};

// Shared with ScriptedDialog because the component builds its dialog through a factory the test
// never holds: each showing takes one step from the front of gSteps and records one entry in
// gShown.
std::deque<Step> gSteps;
std::vector<Shown> gShown;

class ScriptedDialog : public TSaveDialog {
 public:
  using TSaveDialog::TSaveDialog;
  Boolean Execute() override {
    // Recorded before the step is applied, so the entry holds what TUnivSaveDialog set up for this
    // showing.
    gShown.push_back({Filter(), Title(), InitialDir(), FileName(), FilterIndex()});
    // An unscripted extra showing fails loudly here, while TearDown catches steps left unused.
    if (gSteps.empty()) throw std::logic_error("the dialog was shown more often than scripted");
    const Step s = gSteps.front();
    gSteps.pop_front();
    if (!s.FileName.empty()) SetFileName(s.FileName);
    if (s.FilterIndex != 0) SetFilterIndex(s.FilterIndex);
    SetErrorCode(s.Outcome == Step::Fail ? s.Error : 0);
    return s.Outcome == Step::Accept;
  }
};

class SaveDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gSteps.clear();
    gShown.clear();
    // Execute gets its standard dialog from this factory, so every showing goes to a
    // ScriptedDialog; TearDown clears the factory with nullptr.
    SetSaveDialogFactory([](TComponent* Owner) { return std::make_unique<ScriptedDialog>(Owner); });
    // Every error message below starts with Component "Dlg", taken from this name.
    Dialog.SetName("Dlg");
  }
  void TearDown() override {
    SetSaveDialogFactory(nullptr);
    EXPECT_TRUE(gSteps.empty()) << "the dialog was shown less often than scripted";
  }

  // The message of the EVYRFileSysError that Execute raises.
  std::string ExecuteError() {
    try {
      Dialog.Execute();
    } catch (const EVYRFileSysError& e) {
      return e.Message();
    }
    return "(no error)";
  }

  // A file that exists, by its library path.
  std::string ExistingFile() {
    test::WriteFileBytes(Dir.Join("old.dat"), "x");
    std::string path = LibraryPath(Dir.Join("old.dat"));
    // The steps and expectations use backslash paths, so forward slashes in the library path are
    // turned around.
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
  }

  test::TempDir Dir;
  TUnivSaveDialog Dialog{nullptr};
};

TEST_F(SaveDialogTest, StartsWithTheDocumentedValues) {
  EXPECT_TRUE(Dialog.UseStandardDialog());
  EXPECT_EQ(Dialog.FilterIndex(), 1);
  EXPECT_EQ(Dialog.Parameters(), "");
  EXPECT_EQ(Dialog.FileName(), "");
  EXPECT_EQ(Dialog.ForbiddenDir(), "");
  EXPECT_FALSE(Dialog.OnFileSelect || Dialog.OnFileCheck || Dialog.OnOverwrite || Dialog.OnForbiddenDir);
}

TEST_F(SaveDialogTest, StandardDialogIsConfiguredFromParametersAndForcesTheExtension) {
  // Filter, caption, initial directory and forced extension all come from the Parameters text as
  // name=value pairs, quoted where a value holds spaces.
  Dialog.SetParameters(
      "filter=\"Text files (*.txt)|*.txt|All files|*.*\" ext=csv caption=\"Save results\" initialdir=\"C:\\Data\"");
  Dialog.SetFilterIndex(2);
  Dialog.SetFileName("proposal.txt");
  // The dialog returns report.txt with filter 3; ext=csv replaces .txt, and the new filter index
  // is taken back.
  gSteps = {{Step::Accept, "C:\\out\\report.txt", 3}};
  EXPECT_TRUE(Dialog.Execute());
  EXPECT_EQ(Dialog.FileName(), "C:\\out\\report.csv");
  EXPECT_EQ(Dialog.FilterIndex(), 3);
  ASSERT_EQ(gShown.size(), 1u);
  EXPECT_EQ(gShown[0].Filter, "Text files (*.txt)|*.txt|All files|*.*");
  EXPECT_EQ(gShown[0].Title, "Save results");
  EXPECT_EQ(gShown[0].InitialDir, "C:\\Data");
  EXPECT_EQ(gShown[0].FileName, "proposal.txt");
  EXPECT_EQ(gShown[0].FilterIndex, 2);

  // Forcing replaces only the last extension of the file name: a dot in a directory is ignored,
  // and "a.b.c" becomes "a.b.csv".
  const struct {
    const char* Chosen;
    const char* Result;
  } names[] = {{"C:\\out\\report", "C:\\out\\report.csv"},
               {"C:\\dir.x\\file", "C:\\dir.x\\file.csv"},
               {"C:\\out\\a.b.c", "C:\\out\\a.b.csv"}};
  for (const auto& n : names) {
    gSteps = {{Step::Accept, n.Chosen}};
    EXPECT_TRUE(Dialog.Execute());
    EXPECT_EQ(Dialog.FileName(), n.Result);
  }
}

TEST_F(SaveDialogTest, ACancelKeepsWhatTheDialogLeft) {
  Dialog.SetParameters("ext=csv");
  Dialog.SetFileName("C:\\out\\draft.txt");
  // A cancel that sets no name keeps the proposal, which still gets .csv, while filter index 4 is
  // taken back.
  gSteps = {{Step::Cancel, "", 4}};
  EXPECT_FALSE(Dialog.Execute());
  EXPECT_EQ(Dialog.FileName(), "C:\\out\\draft.csv");  // the proposal, with the extension forced
  EXPECT_EQ(Dialog.FilterIndex(), 4);
  Dialog.SetFileName("");
  gSteps = {{Step::Cancel, ""}};
  EXPECT_FALSE(Dialog.Execute());
  EXPECT_EQ(Dialog.FileName(), "");  // no name does not become ".csv"
  EXPECT_EQ(Dialog.FilterIndex(), 4);
}

TEST_F(SaveDialogTest, AStandardDialogErrorIsRaisedWithItsCode) {
  Dialog.SetFileName("kept.txt");
  Dialog.SetFilterIndex(2);
  // The code is written in hex after a dollar sign, padded to four digits, so 0x2 becomes $0002.
  const struct {
    Cardinal Code;
    const char* Message;
  } cases[] = {{0x3002, "Component \"Dlg\": Error in standard dialog (errnum = $3002)."},
               {0xFFFF, "Component \"Dlg\": Error in standard dialog (errnum = $FFFF)."},
               {0x2, "Component \"Dlg\": Error in standard dialog (errnum = $0002)."}};
  for (const auto& c : cases) {
    // The failing step also sets a name and filter 5, neither of which may reach the component.
    gSteps = {{Step::Fail, "other.txt", 5, c.Code}};
    EXPECT_EQ(ExecuteError(), c.Message);
    EXPECT_EQ(Dialog.FileName(), "kept.txt");  // the pass ended before taking the name back
    EXPECT_EQ(Dialog.FilterIndex(), 2);
  }
}

TEST_F(SaveDialogTest, AForbiddenDirectoryNeedsConsent) {
  Dialog.SetForbiddenDir("C:\\Windows");
  std::vector<std::string> asked;
  TModalResult reply = mrNo;
  // The handler starts with Reply preset to mrYes and gets the directory part of the chosen name,
  // in the dialog's spelling.
  Dialog.OnForbiddenDir = [&](TObject* Sender, const std::string& Path, TModalResult& Reply) {
    EXPECT_EQ(Sender, &Dialog);
    EXPECT_EQ(Reply, mrYes);
    asked.push_back(Path);
    Reply = reply;
  };
  // No: the dialog comes again.
  gSteps = {{Step::Accept, "c:\\windows\\system\\x.dat"}, {Step::Accept, "C:\\elsewhere\\x.dat"}};
  EXPECT_TRUE(Dialog.Execute());
  EXPECT_EQ(asked, std::vector<std::string>{"c:\\windows\\system\\"});
  EXPECT_EQ(gShown.size(), 2u);
  EXPECT_EQ(gShown[1].FileName, "c:\\windows\\system\\x.dat");  // the second pass starts from the first's name
  EXPECT_EQ(Dialog.FileName(), "C:\\elsewhere\\x.dat");
  // Cancel gives up; Yes goes on to the overwrite check.
  for (const TModalResult r : {mrCancel, mrYes}) {
    reply = r;
    gSteps = {{Step::Accept, "C:\\WINDOWS\\x.dat"}};
    EXPECT_EQ(Dialog.Execute(), r == mrYes);
  }
  // Without a handler the directory is accepted.
  Dialog.OnForbiddenDir = nullptr;
  gSteps = {{Step::Accept, "C:\\Windows\\x.dat"}};
  EXPECT_TRUE(Dialog.Execute());
}

TEST_F(SaveDialogTest, IsForbiddenDirComparesTheBeginningInLowerCase) {
  EXPECT_FALSE(Dialog.IsForbiddenDir("C:\\Windows\\"));  // nothing is forbidden yet
  Dialog.SetForbiddenDir("C:\\Windows");
  const struct {
    const char* Dir;
    Boolean Forbidden;
  } cases[] = {{"c:\\windows\\system\\", true}, {"C:\\WINDOWS", true}, {"C:\\WindowsApps\\", true},
               {"C:\\Win", false},              {"D:\\Windows\\", false}, {"", false}};
  for (const auto& c : cases) EXPECT_EQ(Dialog.IsForbiddenDir(c.Dir), c.Forbidden) << c.Dir;
}

TEST_F(SaveDialogTest, AnExistingFileIsOverwrittenOnlyAfterYes) {
  const std::string existing = ExistingFile();
  const std::string fresh = LibraryPath(Dir.Join("new.dat"));
  // Replies of the overwrite handler: what Execute gives, and whether the dialog came again.
  const struct {
    TModalResult Reply;
    Boolean Result;
    size_t Shown;
  } cases[] = {{mrYes, true, 1}, {mrCancel, false, 1}, {mrNo, true, 2}};
  for (const auto& c : cases) {
    gShown.clear();
    std::vector<std::string> asked;
    Dialog.OnOverwrite = [&](TObject*, const std::string& Name, TModalResult& Reply) {
      // Unlike the forbidden-directory handler's mrYes, this reply starts as mrNo.
      EXPECT_EQ(Reply, mrNo);
      asked.push_back(Name);
      Reply = c.Reply;
    };
    gSteps = {{Step::Accept, existing}};
    if (c.Reply == mrNo) gSteps.push_back({Step::Accept, fresh});
    EXPECT_EQ(Dialog.Execute(), c.Result) << c.Reply;
    EXPECT_EQ(gShown.size(), c.Shown) << c.Reply;
    EXPECT_EQ(asked, std::vector<std::string>{existing});
  }
  // mrOk is not an accepted overwrite reply and raises an error.
  Dialog.OnOverwrite = [](TObject*, const std::string&, TModalResult& Reply) { Reply = mrOk; };
  gSteps = {{Step::Accept, existing}};
  EXPECT_EQ(ExecuteError(), "Component \"Dlg\": Invalid reply argument from overwrite dialog");
  Dialog.OnOverwrite = nullptr;
  gSteps = {{Step::Accept, existing}};
  EXPECT_EQ(ExecuteError(), "Component \"Dlg\": Overwrite dialog is not assigned");
  Dialog.OnFileCheck = [](TObject*, const std::string&, Boolean& Exists) { Exists = false; };
  gSteps = {{Step::Accept, existing}};  // the standard dialog asks the file system, not the event
  EXPECT_EQ(ExecuteError(), "Component \"Dlg\": Overwrite dialog is not assigned");
}

TEST_F(SaveDialogTest, TheApplicationCanBeTheWholeDialog) {
  // With the standard dialog off, OnFileSelect does the whole job and receives Parameters
  // unchanged.
  Dialog.SetUseStandardDialog(false);
  Dialog.SetParameters("page=7 target=\"web form\"");
  EXPECT_EQ(ExecuteError(), "Component \"Dlg\": File select dialog is not assigned");

  std::vector<std::string> selected{"C:\\a\\first.txt", "C:\\a\\second.txt"};
  size_t calls = 0;
  TModalResult action = mrOk;
  Dialog.OnFileSelect = [&](TObject* Sender, const std::string& Parameters, TModalResult& UserAction,
                            std::string& SelectedFileName) {
    EXPECT_EQ(Sender, &Dialog);
    EXPECT_EQ(Parameters, "page=7 target=\"web form\"");
    // Every call must find UserAction preset to mrCancel; calls alternates between the two names.
    EXPECT_EQ(UserAction, mrCancel);
    SelectedFileName = selected[calls++ % 2];
    UserAction = action;
  };
  // Without OnFileCheck and OnOverwrite every name counts as new.
  EXPECT_TRUE(Dialog.Execute());
  EXPECT_EQ(Dialog.FileName(), "C:\\a\\first.txt");
  // OnFileCheck answers; an overwrite refused with No asks the handler again.
  Dialog.OnFileCheck = [&](TObject*, const std::string& Name, Boolean& Exists) {
    EXPECT_FALSE(Exists);
    // Only first.txt exists, so the first choice meets the overwrite handler's No and the second
    // call supplies second.txt.
    Exists = Name == selected[0];
  };
  Dialog.OnOverwrite = [](TObject*, const std::string&, TModalResult& Reply) { Reply = mrNo; };
  calls = 0;
  EXPECT_TRUE(Dialog.Execute());
  EXPECT_EQ(calls, 2u);
  EXPECT_EQ(Dialog.FileName(), "C:\\a\\second.txt");
  // A cancel keeps the name the handler left.
  action = mrCancel;
  calls = 0;
  EXPECT_FALSE(Dialog.Execute());
  // calls restarted at 0, so the handler left first.txt, which stays although the action was a
  // cancel.
  EXPECT_EQ(Dialog.FileName(), "C:\\a\\first.txt");
  EXPECT_TRUE(gShown.empty());  // the standard dialog never came
}

TEST_F(SaveDialogTest, ParametersAreReadByName) {
  Dialog.SetParameters("size=12 scale=\"2,5\" caption=\"Save = now\" neg=-3x empty=\"\" exp=1e3");
  // Names match regardless of case, and an integer is read from the leading digits, so neg=-3x
  // gives -3.
  EXPECT_EQ(Dialog.ExtractParamAsInt("SIZE"), 12);
  EXPECT_EQ(Dialog.ExtractParamAsInt("neg"), -3);
  EXPECT_EQ(Dialog.ExtractParamAsInt("caption"), 0);  // no digits
  // A comma works as decimal separator, and an exponent is read.
  EXPECT_DOUBLE_EQ(Dialog.ExtractParamAsDouble("scale"), 2.5);
  EXPECT_DOUBLE_EQ(Dialog.ExtractParamAsDouble("exp"), 1000.0);
  EXPECT_EQ(Dialog.ExtractParamAsString("Caption"), "Save = now");
  EXPECT_EQ(Dialog.ExtractParamAsString("width"), "");
  // A missing parameter and one given as empty quotes both raise the same not-specified error from
  // the numeric readers, while ExtractParamAsString returns empty for a missing one.
  for (const char* name : {"width", "empty"}) {
    const std::string expected = std::string("Component \"Dlg\": ") + name + " is not specified in property Parameters";
    try {
      Dialog.ExtractParamAsInt(name);
      ADD_FAILURE() << name;
    } catch (const EVYRFileSysError& e) {
      EXPECT_EQ(e.Message(), expected);
    }
    try {
      Dialog.ExtractParamAsDouble(name);
      ADD_FAILURE() << name;
    } catch (const EVYRFileSysError& e) {
      EXPECT_EQ(e.Message(), expected);
    }
  }
}

}  // namespace
}  // namespace vyr
