/*
 * Builds the table of writers that the fault tests run. Each entry gives a name, the path of its
 * target file under a directory, a save of content 0 or 1 there, and a load of the result; the
 * save and the load return false on a reported failure. Library calls go through Reported, so only
 * the library's Exception becomes false, and any other throw reaches the test. Matrices and filled
 * registry stores are built once per process, and source files once per directory, so a writer's
 * first call can be slower than later ones. KilledWriters takes three writers from the same
 * builders, and ScratchFilesIn lists what an interrupted save may leave behind.
 */
#include "whole_file_writers.h"

#include <filesystem>
#include <memory>

#include "support/test_support.h"
#include "vyrkestrum/colours/color_array.h"
#include "vyrkestrum/dstruct/feature_matrix.h"
#include "vyrkestrum/dstruct/string_array.h"
#include "vyrkestrum/filesys/file_ops.h"
#include "vyrkestrum/filesys/text_files.h"
#include "vyrkestrum/host/graphics.h"
#include "vyrkestrum/host/registry.h"
#include "vyrkestrum/host/streams.h"
#include "vyrkestrum/host/stringlist.h"
#include "vyrkestrum/host/sysutils.h"
#include "vyrkestrum/html/html_producer.h"

namespace vyr::test {

namespace fs = std::filesystem;

namespace {

// The library's own errors count as a reported failure; anything else escapes.
bool Reported(const std::function<void()>& Do) {
  // Returning normally counts as success; an exception of another type leaves both this function
  // and the writer that called it.
  try {
    Do();
    return true;
  } catch (const Exception&) {
    return false;
  }
}

// The numbering makes content 0 and content 1 differ on every line; Text(1, 2) gives "second
// 0\nsecond 1\n".
std::string Text(int Which, size_t Lines) {
  std::string text;
  for (size_t i = 0; i < Lines; ++i) text += (Which ? "second " : "first ") + std::to_string(i) + "\n";
  return text;
}

// Two matrices kept for the process: building the large one takes longer than saving it.
TFeatureMatrix& Matrix(int Which, bool Large) {
  // Indexed by [Large][Which], so there are at most four matrices. The large one holds 100000
  // objects times 10 features, which is a million string cells; object 3 feature 2 of content 0
  // holds "a6".
  static std::unique_ptr<TFeatureMatrix> made[2][2];
  auto& m = made[Large][Which];
  if (!m) {
    m = std::make_unique<TFeatureMatrix>(nullptr);
    const Integer features = 10, objects = Large ? 100000 : 20;
    m->Resize(features, objects);
    m->SetFeatType(1, features, fkString);
    for (Integer o = 1; o <= objects; ++o)
      for (Integer f = 1; f <= features; ++f) m->SetFeatValStr(f, o, (Which ? "b" : "a") + std::to_string(o * f));
  }
  return *m;
}

// The store file then lies at Dir/registry/HKEY_CURRENT_USER.reg, the path the registry writer's
// Target gives.
void RegistryIn(const std::string& Dir) { SetRegistryStoreDirectory(Dir + "/registry"); }

// Gives Dir a store of Values values beside the one the writer changes: filled once per process
// and count (each value is a save of its own), then copied.
void FillRegistry(const std::string& Dir, int Values) {
  // Each count gets its own subdirectory of this one directory. For Values 1000 the store is at
  // <filled>/1000/registry/HKEY_CURRENT_USER.reg, so later calls with 1000 copy one file instead
  // of making 1000 saves.
  static TempDir filled;
  const std::string store = "/registry/HKEY_CURRENT_USER.reg";
  const std::string made = filled.Path() + "/" + std::to_string(Values);
  if (!fs::exists(made + store)) {
    RegistryIn(made);
    TRegistry reg;
    reg.OpenKey("Software\\Faults", true);
    for (int i = 0; i < Values; ++i) reg.WriteString("value " + std::to_string(i), std::string(20, 'v'));
  }
  fs::create_directories(Dir + "/registry");
  fs::copy_file(made + store, Dir + store);
  // Filling pointed the store at the cache, so it is pointed back at Dir; otherwise the writer's
  // save would change the cached copy.
  RegistryIn(Dir);
}

WholeFileWriter Registry(int Values) {
  return {"registry store",
          [](const std::string& Dir) { return Dir + "/registry/HKEY_CURRENT_USER.reg"; },
          [Values](const std::string& Dir, int Which) {
            RegistryIn(Dir);
            // Only the first save into Dir fills the store; later saves change just the "changing"
            // value beside the filled ones.
            if (!fs::exists(Dir + "/registry")) FillRegistry(Dir, Values);
            return Reported([&] {
              TRegistry reg;
              reg.OpenKey("Software\\Faults", true);
              reg.WriteString("changing", Which ? "second" : "first");
            });
          },
          [](const std::string& Dir) {
            RegistryIn(Dir);
            return Reported([] {
              TRegistry reg;
              // A missing key or an empty value counts as a failed load. Both contents write a
              // nonempty value, so either whole content loads.
              if (!reg.OpenKeyReadOnly("Software\\Faults") || reg.ReadString("changing").empty())
                throw Exception("no value");
            });
          }};
}

WholeFileWriter Palette() {
  return {"palette", [](const std::string& Dir) { return Dir + "/palette.pal"; },
          [](const std::string& Dir, int Which) {
            TColorArray palette(nullptr);
            palette.SetSize(256);
            // The colour indices run from 1 to 256, and every colour differs between the two
            // contents, so the two saved files differ.
            for (Integer i = 1; i <= 256; ++i) palette.SetColorElem(i, Which ? 0x00FF00 + i : 0x0000FF + i);
            return bool(palette.StoreOnFile(1, 256, Dir + "/palette.pal"));
          },
          [](const std::string& Dir) {
            TColorArray palette(nullptr);
            return bool(palette.LoadFromFile(Dir + "/palette.pal", true));
          }};
}

WholeFileWriter FeatureMatrix(bool Large) {
  return {"feature matrix", [](const std::string& Dir) { return Dir + "/matrix.fmt"; },
          [Large](const std::string& Dir, int Which) {
            // Because the matrix is cached, only the save runs here. This keeps the killed-writer
            // test's timing of one save free of the build.
            return Reported([&] { Matrix(Which, Large).Save(Dir + "/matrix.fmt"); });
          },
          [](const std::string& Dir) {
            TFeatureMatrix m(nullptr);
            return Reported([&] {
              // A nonzero result from Load is turned into an Exception, so it counts as a failed
              // load.
              if (m.Load(Dir + "/matrix.fmt") != 0) throw Exception("not loaded");
            });
          }};
}

// A source file for the copies, written without faults the first time it is asked for.
std::string Source(const std::string& Dir, int Which) {
  const std::string name = Dir + "/source" + std::to_string(Which) + ".txt";
  // The file is made only when it is absent, so content 0 and content 1 each have their own
  // source, kept for later saves into the same Dir.
  if (!fs::exists(name)) WriteFileBytes(name, Text(Which, 2000));
  return name;
}

bool LoadsAsText(const std::string& Name) {
  return Reported([&] {
    TStringList list;
    list.LoadFromFile(Name);
  });
}

}  // namespace

std::vector<WholeFileWriter> WholeFileWriters(bool Large) {
  const auto target = [](const std::string& Dir) { return Dir + "/target.txt"; };
  const auto asText = [](const std::string& Dir) { return LoadsAsText(Dir + "/target.txt"); };
  std::vector<WholeFileWriter> writers = {
      {"string list", target,
       [](const std::string& Dir, int Which) {
         TStringList list;
         list.SetText(Text(Which, 100));
         return Reported([&] { list.SaveToFile(Dir + "/target.txt"); });
       },
       asText},
      {"memory stream", target,
       [](const std::string& Dir, int Which) {
         TMemoryStream stream;
         const std::string bytes = Text(Which, 100);
         stream.WriteBuffer(bytes.data(), static_cast<Integer>(bytes.size()));
         return Reported([&] { stream.SaveToFile(Dir + "/target.txt"); });
       },
       asText},
      Palette(),
      FeatureMatrix(Large),
      {"string array", [](const std::string& Dir) { return Dir + "/array.xml"; },
       [](const std::string& Dir, int Which) {
         TStringArray array(nullptr);
         array.Resize(3, 3);
         array.SetString(1, 1, Which ? "second" : "first");
         return Reported([&] { array.SaveAsXMLFile(Dir + "/array.xml", "faults"); });
       },
       [](const std::string& Dir) {
         TStringArray array(nullptr);
         bool loaded = false;  // a file that cannot be opened raises EInOutError, as Reset does
         // Both must hold: the load raised no library Exception, and LoadFromXMLFile returned
         // true.
         return Reported([&] { loaded = array.LoadFromXMLFile(Dir + "/array.xml", "faults"); }) && loaded;
       }},
      {"text rewrite", target,
       [](const std::string& Dir, int Which) {
         const std::string source = Source(Dir, Which);
         return Reported([&] { EnsureCRLFInFile(source, Dir + "/target.txt"); });
       },
       asText},
      {"filtered copy", target,
       [](const std::string& Dir, int Which) {
         // Only a result of 0 counts as a save. This writer reports failure through its result,
         // not through Reported.
         return FilterCopyTextFile(Source(Dir, Which), Dir + "/target.txt", {1, 3}) == 0;
       },
       asText},
      {"file copy", target,
       [](const std::string& Dir, int Which) {
         const std::string source = Source(Dir, Which);
         Integer result = -1;
         // A copy counts as saved only if no Exception was raised and the result is 0; result
         // starts at -1 so that a throw cannot pass as 0.
         return Reported([&] { result = FileCopyFeedBk(source, Dir + "/target.txt", false); }) && result == 0;
       },
       asText},
      {"tree copy", [](const std::string& Dir) { return Dir + "/copy/file.txt"; },
       [](const std::string& Dir, int Which) {
         const std::string from = Dir + "/tree" + std::to_string(Which);
         // Each content's tree is made once per Dir. The target checked is the copied file under
         // Dir/copy, not the tree itself.
         if (!fs::exists(from)) {
           fs::create_directories(from);
           WriteFileBytes(from + "/file.txt", Text(Which, 50));
         }
         Integer result = -1;
         return Reported([&] { result = CopyFileTree(from, Dir + "/copy", false); }) && result == ctrDone;
       },
       [](const std::string& Dir) { return LoadsAsText(Dir + "/copy/file.txt"); }},
      {"HTML page", [](const std::string& Dir) { return Dir + "/page.html"; },
       [](const std::string& Dir, int Which) {
         THtmlProducer page(nullptr);
         page.SetTemplate(Text(Which, 50));
         page.Convert();
         // The template is Text of the chosen content, so the converted page differs between the
         // two contents.
         return Reported([&] { page.WriteConvertedHTMLToFile(Dir + "/page.html"); });
       },
       [](const std::string& Dir) { return LoadsAsText(Dir + "/page.html"); }},
      {"bitmap", [](const std::string& Dir) { return Dir + "/picture.bmp"; },
       [](const std::string& Dir, int Which) {
         TBitmap bitmap;
         bitmap.SetSize(16, 16);
         // One pixel of a different colour is enough to make the two bitmap files differ.
         bitmap.Canvas().SetPixel(1, 1, Which ? 0xFF0000 : 0x00FF00);
         return Reported([&] { bitmap.SaveToFile(Dir + "/picture.bmp"); });
       },
       [](const std::string& Dir) {
         TBitmap bitmap;
         return Reported([&] { bitmap.LoadFromFile(Dir + "/picture.bmp"); });
       }},
#ifndef _WIN32  // Windows keeps the registry in the system, not in a file of the library's
      Registry(Large ? 1000 : 10),
#endif
      {"append", target,
       [](const std::string& Dir, int Which) {
         // The trailing true marks this writer as appending. Each save adds one line instead of
         // replacing the file, and the tests check it as old lines plus one whole new line.
         return Reported([&] { AppendToTextFile(Dir + "/target.txt", Which ? "second" : "first"); });
       },
       asText, true},
  };
  return writers;
}

std::vector<WholeFileWriter> KilledWriters() {
  // These are the slow writers: the large matrix, the palette and a 1000-value store. Their saves
  // last long enough for a kill at a random moment to land during a save.
  return {FeatureMatrix(true), Palette(), Registry(1000)};
}

std::vector<std::string> ScratchFilesIn(const std::string& Dir) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(Dir, ec)) {
    const std::string name = entry.path().filename().string();
    // Only names that start with ".~vyr" directly in Dir count as scratch files. A directory that
    // cannot be read gives an empty list.
    if (name.rfind(".~vyr", 0) == 0) names.push_back(name);
  }
  return names;
}

}  // namespace vyr::test
