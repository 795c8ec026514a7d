// The HTML producer, paths, files and the trash, text-file helpers, the registry store and the
// save dialog driven by its events.
#include <vyrkestrum/VYR_filesys.h>
#include <vyrkestrum/VYR_htmlsupport.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "showcase.h"

using namespace vyr;

void ShowHtml(ShowcaseOutput& Out) {
  Heading("The HTML producer");
  THtmlProducer page(nullptr);
  // Placeholders are written as <#name params>; title appears twice and unknown has no handler
  // case.
  page.SetTemplate(
      "<html><head><title><#title></title></head><body>\r\n<h1><#title></h1>\r\n"
      "<p>T1 = <#value name=T1> K, T2 = <#value name=T2> K</p>\r\n<p><#unknown></p>\r\n</body></html>\r\n");
  // Convert calls this handler once for each placeholder found; text is what replaces it in the
  // page.
  page.OnHTMLTag = [](TObject*, const std::string& tag, const std::string& params, std::string& text) {
    // The title contains a less-than sign, which would otherwise start a tag in the page.
    if (tag == "title") text = MakeStringHTMLCompatible("Temperatures < 20 K");
    else if (tag == "value" && params == "name=T1") text = "18.5";
    else if (tag == "value" && params == "name=T2") text = "19.25";
    // any other tag stays in the page as it is
  };
  // The page must be converted before the converted text is written or counted.
  page.Convert();
  page.WriteConvertedHTMLToFile(Out.Wrote("report.html"));
  Boolean inTag = false;
  std::printf("  report.html: %d words; URLEncode(\"a b&c\") = %s\n", CountWordsHTML(page.ConvertedText(), true, inTag),
              URLEncode("a b&c").c_str());
}

void ShowPaths() {
  Heading("Paths");
  // A Windows path with a space in a folder name and a double extension, so the helpers are seen
  // on an awkward case.
  const std::string name = "C:\\data\\run 7\\result.tar.gz";
  std::printf("  %s\n", name.c_str());
  std::printf("  StripPath %s, ParentDir %s\n", StripPath(name).c_str(), ParentDir(name).c_str());
  std::printf("  InsertBeforeFileExt %s\n", InsertBeforeFileExt("_old", name).c_str());
  std::printf("  AbridgeFilePath(20) %s, ReplaceInvalidFileNameChars(\"a?b:c\") %s\n",
              AbridgeFilePath(name, 20).c_str(), ReplaceInvalidFileNameChars("a?b:c", '_').c_str());
}

void ShowFilesAndTrash(ShowcaseOutput& Out) {
  Heading("Files and the trash");
  Int64 copied = 0;
  // run.dat is written by ShowStreams, which main runs earlier; the callback keeps the last count
  // of bytes done, printed as the copied size.
  const Integer rc = FileCopyFeedBk(Out.Path("run.dat"), Out.Wrote("run-copy.dat"), true,
                                    [&](Int64 done, Int64) { copied = done; });
  std::printf("  copied run.dat: result %d, %lld bytes\n", rc, static_cast<long long>(copied));
  // The count includes at least run.dat and its copy.
  std::printf("  %d .dat files in the output folder\n", CountFiles(Out.Path("*.dat"), false));
  // scratch.tmp is not noted in Files because it goes to the trash or is deleted below.
  AppendToTextFile(Out.Path("scratch.tmp"), "to be thrown away");
#if defined(_WIN32)
  std::printf("  (the recycle-bin step runs on POSIX only, to leave the user's bin alone)\n");
  DeleteFiles(Out.Path("scratch.tmp"));
#else
  // A trash of its own inside the output folder: never the user's.
  const std::string dataHome = Out.Path("trash-home");
  // Following the freedesktop trash layout, the trash lives under XDG_DATA_HOME/Trash; setting the
  // variable for the whole process points it into the output folder.
  setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
  std::printf("  moved %d file(s) to the trash in trash-home/Trash\n", MoveToRecycleBin(Out.Path("*.tmp")));
  // Noted by hand because the trash folder is not made through Wrote.
  Out.Files.push_back("trash-home/Trash/ (a trash of its own, holding scratch.tmp)");
#endif
}

void ShowTextFiles(ShowcaseOutput& Out) {
  Heading("Text files");
  const std::string log = Out.Wrote("run.log");
  // AppendToTextFile adds to what is there, so clearing first keeps a second run in the same
  // folder from doubling the lines.
  ClearTextFile(log);
  for (const char* line : {"started", "step 1", "step 2", "step 3", "done"}) AppendToTextFile(log, line);
  // Source and target are the same file, so the filtered lines replace the five written above.
  FilterCopyTextFile(log, log, {1});  // drop line 1, in place
  Integer lines = 0;
  std::printf("  %d lines; the last two:", CountLinesInTextFile(log));
  for (const std::string& l : ReadLastNLinesOfTextFile(log, 2, lines)) std::printf(" \"%s\"", l.c_str());
  std::string match;
  // The match text is handed back through match and its position is returned.
  const Integer at = FindFirstMatchInTextFile(log, "STEP 2", true, match);
  std::printf("\n  \"STEP 2\" (case ignored) found at %d: \"%s\"\n", at, match.c_str());
}

void ShowRegistry(ShowcaseOutput& Out) {
  Heading("The registry store");
  const std::string key = "Software\\vyrkestrum-showcase";
#if !defined(_WIN32)
  // Elsewhere than Windows the store is a folder inside the output folder, noted at the end.
  SetRegistryStoreDirectory(Out.Path("registry"));  // never the user's own configuration
#endif
  // Both values are stored as text; the double and the boolean are read back from that text.
  SetRegValue(HKEY_CURRENT_USER, key, "Scale", "3,75");
  SetRegValue(HKEY_CURRENT_USER, key, "Enabled", "true");
  std::printf("  Scale %g, Enabled %d\n", GetRegValueAsDouble(HKEY_CURRENT_USER, key, "Scale"),
              GetRegValueAsBoolean(HKEY_CURRENT_USER, key, "Enabled") ? 1 : 0);
#if defined(_WIN32)
  // On Windows the key lives in the real registry, so it is removed after being read.
  DeleteRegKey(HKEY_CURRENT_USER, key);
  std::printf("  HKEY_CURRENT_USER\\%s written and deleted again\n", key.c_str());
#else
  Out.Files.push_back("registry/ (the store)");
#endif
}

void ShowSaveDialog(ShowcaseOutput& Out) {
  Heading("The save dialog, driven by its events");
  TUnivSaveDialog dlg(nullptr);
  // With the standard dialog turned off, the events below supply the name and the answers.
  dlg.SetUseStandardDialog(false);
  dlg.SetParameters("ext=txt caption=\"Save results\"");
  // The "user" first picks a name that exists, declines to overwrite it, then picks a new one.
  int pass = 0;
  dlg.OnFileSelect = [&](TObject*, const std::string&, TModalResult& action, std::string& name) {
    // The first call names run.log, which ShowTextFiles has already written, so the overwrite
    // question comes up; later calls name results.txt.
    name = Out.Path(++pass == 1 ? "run.log" : "results.txt");
    action = mrOk;
  };
  dlg.OnFileCheck = [](TObject*, const std::string& name, Boolean& exists) {
    exists = std::filesystem::exists(name);
  };
  dlg.OnOverwrite = [](TObject*, const std::string& name, TModalResult& reply) {
    std::printf("  %s exists: choose again\n", std::filesystem::path(name).filename().string().c_str());
    // Answering no sends the dialog back for another name, which is why pass ends above 1.
    reply = mrNo;
  };
  const Boolean ok = dlg.Execute();
  std::printf("  Execute %s after %d passes: %s\n", ok ? "true" : "false", pass,
              std::filesystem::path(dlg.FileName()).filename().string().c_str());
  // The caption is read back from the parameter string set above.
  std::printf("  caption parameter: %s\n", dlg.ExtractParamAsString("caption").c_str());
}
