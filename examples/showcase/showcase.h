// The parts of the showcase, one per area of the library. Each prints a few lines and saves
// what it makes into the one output folder, noting every file it wrote.
#pragma once
#include <string>
#include <vector>

struct ShowcaseOutput {
  std::string Dir;                  // the output folder, native form, no trailing separator
  std::vector<std::string> Files;   // what was written, in order
  std::string Path(const std::string& Name) const { return Dir + "/" + Name; }
  // Notes Name as written and returns its path.
  std::string Wrote(const std::string& Name) {
    Files.push_back(Name);
    return Path(Name);
  }
};

void Heading(const char* Title);
// The library's texts are Windows-1252; terminals expect UTF-8.
std::string ForTerminal(const std::string& Cp1252);

void ShowFoundation();
void ShowNumbersAndStrings();
void ShowMatcher();
void ShowColours(ShowcaseOutput& Out);
void ShowStreams(ShowcaseOutput& Out);
void ShowHtml(ShowcaseOutput& Out);
void ShowPaths();
void ShowFilesAndTrash(ShowcaseOutput& Out);
void ShowTextFiles(ShowcaseOutput& Out);
void ShowRegistry(ShowcaseOutput& Out);
void ShowSaveDialog(ShowcaseOutput& Out);
void ShowContainers(ShowcaseOutput& Out);
void ShowChecksums();
void ShowProcessor();
void ShowPictures(ShowcaseOutput& Out);
void ShowForms(ShowcaseOutput& Out);
