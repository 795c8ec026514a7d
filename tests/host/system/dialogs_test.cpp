// The host's save dialog: the factory everywhere; on POSIX the chooser programs, played by small
// stand-in scripts that record their arguments.
#include "vyrkestrum/host/dialogs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "support/test_support.h"

#ifndef _WIN32
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <future>
#include <vector>
extern char** environ;

#include "vyrkestrum/host/paths.h"
#endif

namespace vyr {
namespace {

// Adds nothing of its own; dynamic_cast to it tells the factory's product apart from the default
// dialog.
class MarkedDialog : public TSaveDialog {
 public:
  using TSaveDialog::TSaveDialog;
};

TEST(SaveDialogFactoryTest, MakesTheApplicationsDialogUntilReset) {
  TComponent owner(nullptr);
  // Before any factory is set, CreateSaveDialog makes a plain dialog, not a MarkedDialog.
  EXPECT_EQ(dynamic_cast<MarkedDialog*>(CreateSaveDialog(&owner).get()), nullptr);
  SetSaveDialogFactory([](TComponent* Owner) { return std::make_unique<MarkedDialog>(Owner); });
  const auto made = CreateSaveDialog(&owner);
  EXPECT_NE(dynamic_cast<MarkedDialog*>(made.get()), nullptr);
  EXPECT_EQ(made->Owner(), &owner);
  SetSaveDialogFactory([](TComponent*) { return nullptr; });  // a factory that makes nothing
  // Even when the factory returns null, CreateSaveDialog still hands back a dialog.
  EXPECT_NE(CreateSaveDialog(nullptr), nullptr);
  // Setting a null factory restores the default dialog.
  SetSaveDialogFactory(nullptr);
  EXPECT_EQ(dynamic_cast<MarkedDialog*>(CreateSaveDialog(nullptr).get()), nullptr);
  const TSaveDialog plain(nullptr);
  // A new dialog starts with filter index 1 and error code 0.
  EXPECT_EQ(plain.FilterIndex(), 1);
  EXPECT_EQ(plain.ErrorCode(), 0u);
}

#ifndef _WIN32

using test::EnvSetting;

// A directory with a stand-in chooser that writes its arguments, one a line, to args.txt, prints
// Output and exits with Status.
class ChooserStandIn {
 public:
  ChooserStandIn(const std::string& Program, const std::string& Output, int Status) {
    // The script is written under the given program name in Dir, so a PATH holding only Dir finds
    // it; Output and the args.txt path are placed inside single quotes in the script text.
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
  // PATH holds only the script's directory, so the script is the chooser that gets found, and
  // DISPLAY makes a display present.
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
  // The chosen POSIX path comes back as a drive-letter path, and the trailing newline of the
  // output is dropped.
  EXPECT_EQ(d.FileName(), "C:\\tmp\\chosen file.txt");
  EXPECT_EQ(d.FilterIndex(), 2);
  // The initial directory and file name are joined into one POSIX path. The title reaches the
  // program as a single argument, so $(x) stays literal. The selected filter (index 2, All) comes
  // first, and the ; between patterns becomes a space.
  EXPECT_EQ(zenity.Arguments(),
            "--file-selection\n--save\n--filename=/data/out.txt\n--title=Save \xC3\xA4 $(x)\n"
            "--file-filter=All | *.*\n--file-filter=Text (*.txt) | *.txt *.text\n");
}

TEST(SaveDialogChooserTest, KdialogIsTheSecondChoice) {
  ChooserStandIn kdialog("kdialog", "/srv/x.csv", 0);
  // No zenity is on PATH, only kdialog, and the first PATH entry does not exist; with DISPLAY
  // unset, WAYLAND_DISPLAY is what counts as a display.
  EnvSetting path("PATH", "/nonexistent:" + kdialog.Dir.Path());
  EnvSetting display("DISPLAY", std::nullopt);
  EnvSetting wayland("WAYLAND_DISPLAY", "wayland-0");
  TSaveDialog d(nullptr);
  d.SetFilter("CSV|*.csv");
  d.SetFileName("C:\\out\\-name.csv");
  d.SetTitle("--version");  // stays the title's value
  ASSERT_TRUE(d.Execute());
  EXPECT_EQ(d.FileName(), "C:\\srv\\x.csv");
  // kdialog gets the title first, then the start name as a separate argument after
  // --getsavefilename, and the filter written as pattern|label.
  EXPECT_EQ(kdialog.Arguments(), "--title=--version\n--getsavefilename\n/out/-name.csv\n*.csv|CSV\n");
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
    // In each case the only program on PATH is this script, named zenity, or something else when
    // no chooser should be found.
    ChooserStandIn zenity(c.Installed ? "zenity" : "other", c.Output, c.Status);
    EnvSetting path("PATH", zenity.Dir.Path());
    EnvSetting display("DISPLAY", c.Display ? std::optional<std::string>(":0") : std::nullopt);
    EnvSetting wayland("WAYLAND_DISPLAY", std::nullopt);
    TSaveDialog d(nullptr);
    d.SetFileName("kept");
    d.SetFilterIndex(3);
    // In every case FileName and FilterIndex keep their earlier values; only the cancel (exit
    // status 1) leaves ErrorCode at 0, and the others report CDERR_DIALOGFAILURE.
    EXPECT_FALSE(d.Execute()) << c.Case;
    EXPECT_EQ(d.ErrorCode(), c.Error) << c.Case;
    EXPECT_EQ(d.FileName(), "kept") << c.Case;
    EXPECT_EQ(d.FilterIndex(), 3) << c.Case;
  }
}

// A program started in the background for one test and stopped (by its own id) at the end.
class Background {
 public:
  // Starts argv[0], searched on PATH, with stdout and stderr sent to /dev/null; if spawning fails
  // FPid becomes -1 and Stop does nothing.
  explicit Background(std::vector<std::string> Args) {
    std::vector<char*> argv;
    // The char pointers point into Args, which outlives the posix_spawnp call in this constructor.
    for (std::string& a : Args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (posix_spawnp(&FPid, argv[0], &actions, nullptr, argv.data(), environ) != 0) FPid = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Background() { Stop(); }
  // Sends SIGTERM and waits, so the process is reaped; resetting FPid to -1 makes a later call,
  // such as the destructor's after an explicit Stop, do nothing.
  void Stop() {
    if (FPid <= 0) return;
    kill(FPid, SIGTERM);
    waitpid(FPid, nullptr, 0);
    FPid = -1;
  }

 private:
  pid_t FPid = -1;
};

// The real chooser once, on a virtual screen: a name with an accent typed into it comes back
// in Windows-1252, inside the initial directory given in Windows-1252.
TEST(SaveDialogChooserTest, RealZenityGivesTheTypedNameInWindows1252) {
  std::string found;
  // which exits nonzero unless all three programs are found; without them the test is skipped, not
  // failed.
  if (test::RunForOutput({"which", "zenity", "Xvfb", "xdotool"}, found) != 0)
    GTEST_SKIP() << "the real chooser needs zenity, Xvfb and xdotool: " << found;
  test::TempDir dir;
  std::filesystem::create_directory(dir.Join("d\xC3\xA9p\xC3\xB4t"));
  // Display numbers from 100 to 899 come from the process id, so tests running in separate
  // processes are likely to get different screens.
  const std::string display = ":" + std::to_string(100 + getpid() % 800);
  Background screen({"Xvfb", display, "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
  EnvSetting onScreen("DISPLAY", display), noWayland("WAYLAND_DISPLAY", std::nullopt);
  std::string ignored;
  bool ready = false;
  // Polls up to 100 times, 0.1 s apart (about 10 s in all), until xdotool can query the new
  // display.
  for (int i = 0; i < 100 && !ready; ++i) {
    ready = test::RunForOutput({"xdotool", "getdisplaygeometry"}, ignored) == 0;
    if (!ready) usleep(100000);
  }
  if (!ready) GTEST_SKIP() << "Xvfb did not start on " << display;
  TSaveDialog d(nullptr);
  d.SetTitle("Vyr save \xE9preuve");
  d.SetInitialDir(LibraryPath(dir.Join("d\xC3\xA9p\xC3\xB4t")));
  d.SetFileName("propos\xE9.txt");
  // Execute blocks until the chooser exits, so it runs on another thread while xdotool types into
  // the window.
  auto run = std::async(std::launch::async, [&d] { return d.Execute(); });
  std::string window;
  // --sync waits for a window whose name matches the title, and timeout bounds that wait to 30 s.
  const int seen = test::RunForOutput({"timeout", "30", "xdotool", "search", "--sync", "--name", "Vyr save"}, window);
  if (seen == 0) {
    usleep(500000);  // the name field takes keys once the dialog is mapped
    test::RunForOutput({"xdotool", "key", "--clearmodifiers", "ctrl+a"}, ignored);
    test::RunForOutput({"xdotool", "type", "--delay", "50", "caf\xC3\xA9 cr\xC3\xA8me.txt"}, ignored);
    test::RunForOutput({"xdotool", "key", "Return"}, ignored);
  }
  if (run.wait_for(std::chrono::seconds(30)) != std::future_status::ready) screen.Stop();  // ends the chooser
  // get is called before any skip, so the thread running Execute has finished before d and the
  // screen are destroyed.
  const bool chosen = run.get();
  if (seen != 0) GTEST_SKIP() << "the chooser's window did not appear";
  ASSERT_TRUE(chosen) << d.ErrorCode();
  // The typed name comes back in Windows-1252, joined to the initial directory with a backslash.
  EXPECT_EQ(d.FileName(), LibraryPath(dir.Join("d\xC3\xA9p\xC3\xB4t")) + "\\caf\xE9 cr\xE8me.txt");
}

#endif

}  // namespace
}  // namespace vyr
