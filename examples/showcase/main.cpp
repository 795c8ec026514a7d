// A tour of every module of the library for a new user. Runs unattended and without a screen;
// what it makes goes into one output folder, named at the end with the files it wrote.
// Usage: vyr_showcase [output folder]   (default ./vyrkestrum-showcase-output)
#include <cstdio>
#include <exception>
#include <filesystem>

#include "showcase.h"

void Heading(const char* Title) { std::printf("\n== %s\n", Title); }

std::string ForTerminal(const std::string& Cp1252) {
  std::string out;
  for (unsigned char c : Cp1252) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c >= 0xA0) {  // the same code points in both
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += '?';
    }
  }
  return out;
}

int main(int argc, char** argv) {
  ShowcaseOutput out;
  std::filesystem::path dir = argc > 1 ? argv[1] : "vyrkestrum-showcase-output";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (!std::filesystem::is_directory(dir)) {
    std::fprintf(stderr, "cannot create the output folder %s\n", dir.string().c_str());
    return 1;
  }
  out.Dir = std::filesystem::absolute(dir).lexically_normal().generic_string();
  while (out.Dir.size() > 1 && out.Dir.back() == '/') out.Dir.pop_back();

  std::printf("vyrkestrum showcase\n");
  try {
    ShowFoundation();
    ShowNumbersAndStrings();
    ShowMatcher();
    ShowColours(out);
    ShowStreams(out);
    ShowHtml(out);
    ShowPaths();
    ShowFilesAndTrash(out);
    ShowTextFiles(out);
    ShowRegistry(out);
    ShowSaveDialog(out);
    ShowContainers(out);
    ShowChecksums();
    ShowProcessor();
    ShowPictures(out);
    ShowForms(out);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "showcase failed: %s\n", e.what());
    return 1;
  }

  std::printf("\nThe showcase wrote into %s:\n", out.Dir.c_str());
  for (const std::string& f : out.Files) std::printf("  %s\n", f.c_str());
  return 0;
}
