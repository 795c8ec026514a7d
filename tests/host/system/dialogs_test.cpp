// The host's save dialog: the factory everywhere; on POSIX the chooser programs, played by small
// stand-in scripts that record their arguments.
#include "vyrkestrum/host/dialogs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "support/test_support.h"

#ifndef _WIN32
#include <sys/stat.h>

#include "vyrkestrum/host/paths.h"
#endif

namespace vyr {
namespace {

class MarkedDialog : public TSaveDialog {
 public:
  using TSaveDialog::TSaveDialog;
};

TEST(SaveDialogFactoryTest, MakesTheApplicationsDialogUntilReset) {
  TComponent owner(nullptr);
  EXPECT_EQ(dynamic_cast<MarkedDialog*>(CreateSaveDialog(&owner).get()), nullptr);
  SetSaveDialogFactory([](TComponent* Owner) { return std::make_unique<MarkedDialog>(Owner); });
  const auto made = CreateSaveDialog(&owner);
  EXPECT_NE(dynamic_cast<MarkedDialog*>(made.get()), nullptr);
  EXPECT_EQ(made->Owner(), &owner);
  SetSaveDialogFactory([](TComponent*) { return nullptr; });  // a factory that makes nothing
  EXPECT_NE(CreateSaveDialog(nullptr), nullptr);
  SetSaveDialogFactory(nullptr);
  EXPECT_EQ(dynamic_cast<MarkedDialog*>(CreateSaveDialog(nullptr).get()), nullptr);
  const TSaveDialog plain(nullptr);
  EXPECT_EQ(plain.FilterIndex(), 1);
  EXPECT_EQ(plain.ErrorCode(), 0u);
}

#ifndef _WIN32

class EnvSetting {
 public:
  EnvSetting(const char* Name, const std::optional<std::string>& Value) : FName(Name) {
    if (const char* old = std::getenv(Name)) FOld = old;
    Value ? setenv(Name, Value->c_str(), 1) : unsetenv(Name);
  }
  ~EnvSetting() { FOld ? setenv(FName, FOld->c_str(), 1) : unsetenv(FName); }

 private:
  const char* FName;
  std::optional<std::string> FOld;
};

// A directory with a stand-in chooser that writes its arguments, one a line, to args.txt, prints
// Output and exits with Status.
class ChooserStandIn {
 public:
  ChooserStandIn(const std::string& Program, const std::string& Output, int Status) {
    const std::string script = Dir.Join(Program);
    test::WriteFileBytes(script, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + Dir.Join("args.txt") +
                                     "'\nprintf '%s' '" + Output + "'\nexit " + std::to_string(Status) + "\n");
    chmod(script.c_str(), 0755);
  }
  std::string Arguments() const { return test::ReadFileBytes(Dir.Join("args.txt")); }
  test::TempDir Dir;
};

TEST(SaveDialogChooserTest, ZenityGetsTheSettingsAsArgumentsAndGivesTheName) {
  ChooserStandIn zenity("zenity", "/tmp/chosen file.txt\n", 0);
  EnvSetting path("PATH", zenity.Dir.Path());
  EnvSetting display("DISPLAY", ":0");
  TSaveDialog d(nullptr);
  d.SetTitle("Save \xE4 $(x)");  // shown as UTF-8; never seen by a shell
  d.SetFilter("Text (*.txt)|*.txt;*.text|All|*.*");
  d.SetFilterIndex(2);
  d.SetInitialDir("C:\\data");
  d.SetFileName("out.txt");
  ASSERT_TRUE(d.Execute());
  EXPECT_EQ(d.ErrorCode(), 0u);
  EXPECT_EQ(d.FileName(), "C:\\tmp\\chosen file.txt");
  EXPECT_EQ(d.FilterIndex(), 2);
  EXPECT_EQ(zenity.Arguments(),
            "--file-selection\n--save\n--filename=/data/out.txt\n--title=Save \xC3\xA4 $(x)\n"
            "--file-filter=All | *.*\n--file-filter=Text (*.txt) | *.txt *.text\n");
}

TEST(SaveDialogChooserTest, KdialogIsTheSecondChoice) {
  ChooserStandIn kdialog("kdialog", "/srv/x.csv", 0);
  EnvSetting path("PATH", "/nonexistent:" + kdialog.Dir.Path());
  EnvSetting display("DISPLAY", std::nullopt);
  EnvSetting wayland("WAYLAND_DISPLAY", "wayland-0");
  TSaveDialog d(nullptr);
  d.SetFilter("CSV|*.csv");
  d.SetFileName("C:\\out\\-name.csv");
  ASSERT_TRUE(d.Execute());
  EXPECT_EQ(d.FileName(), "C:\\srv\\x.csv");
  EXPECT_EQ(kdialog.Arguments(), "--getsavefilename\n/out/-name.csv\n*.csv|CSV\n");
}

TEST(SaveDialogChooserTest, CancelFailureAndNoChooser) {
  const struct {
    const char* Case;
    int Status;
    const char* Output;
    bool Display;
    bool Installed;
    Cardinal Error;
  } cases[] = {
      {"cancel", 1, "", true, true, 0},
      {"chooser fails", 5, "", true, true, CDERR_DIALOGFAILURE},
      {"accepts without a name", 0, "", true, true, CDERR_DIALOGFAILURE},
      {"no display", 0, "/x", false, true, CDERR_DIALOGFAILURE},
      {"no chooser", 0, "/x", true, false, CDERR_DIALOGFAILURE},
  };
  for (const auto& c : cases) {
    ChooserStandIn zenity(c.Installed ? "zenity" : "other", c.Output, c.Status);
    EnvSetting path("PATH", zenity.Dir.Path());
    EnvSetting display("DISPLAY", c.Display ? std::optional<std::string>(":0") : std::nullopt);
    EnvSetting wayland("WAYLAND_DISPLAY", std::nullopt);
    TSaveDialog d(nullptr);
    d.SetFileName("kept");
    d.SetFilterIndex(3);
    EXPECT_FALSE(d.Execute()) << c.Case;
    EXPECT_EQ(d.ErrorCode(), c.Error) << c.Case;
    EXPECT_EQ(d.FileName(), "kept") << c.Case;
    EXPECT_EQ(d.FilterIndex(), 3) << c.Case;
  }
}

#endif

}  // namespace
}  // namespace vyr
