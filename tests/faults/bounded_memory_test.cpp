// Every loader and decoder over hostile input, in a child process whose address space is limited
// to what it held before the read plus a bound on the input's size: a file of N bytes is read in
// at most PerByte * N + 16 MiB (PerByte 16 for most readers; docs/faults.md), and a read under
// that bound ends as it does without a limit (a read, or the library's own error). The inputs:
// files whose headers declare counts far beyond their bytes, long runs of what readers keep the
// most of, and the committed fuzz corpora (every reader gets every input). VYR_LONG_FAULTS=1 takes
// every corpus file and mutations of each, and 16 MiB runs. VYR_MEASURE_BOUNDS=1 prints what
// each reader needs. AddressSanitizer reserves terabytes of shadow memory: sanitizer builds skip.
#ifndef _WIN32
#include <gtest/gtest.h>
#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "support/test_support.h"
#include "vyrkestrum/colours/color_array.h"
#include "vyrkestrum/dstruct/assoc_array.h"
#include "vyrkestrum/dstruct/encodings.h"
#include "vyrkestrum/dstruct/feature_matrix.h"
#include "vyrkestrum/dstruct/run_length.h"
#include "vyrkestrum/dstruct/string_array.h"
#include "vyrkestrum/filesys/text_files.h"
#include "vyrkestrum/foundation/text_label.h"
#include "vyrkestrum/host/graphics.h"
#include "vyrkestrum/host/registry.h"
#include "vyrkestrum/host/streaming.h"
#include "vyrkestrum/host/streams.h"
#include "vyrkestrum/host/stringlist.h"
#include "vyrkestrum/host/sysutils.h"
#include "vyrkestrum/html/html_producer.h"
#include "vyrkestrum/html/html_text.h"
#include "vyrkestrum/html/url_coding.h"

#if defined(__SANITIZE_ADDRESS__)
#define VYR_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VYR_ASAN 1
#endif
#endif

namespace vyr::test {
namespace {

namespace fs = std::filesystem;

// The bound every reader keeps (docs/faults.md, "Bounded memory").
constexpr rlim_t kPerByte = 16;
constexpr rlim_t kConstant = rlim_t(16) << 20;

bool LongForm() {
  const char* wanted = std::getenv("VYR_LONG_FAULTS");
  return wanted && *wanted && *wanted != '0';
}

// One reader: reads the file Path (holding Bytes) as its format.
struct Reader {
  std::string Name;
  std::function<void(const std::string& Path, const std::string& Bytes)> Read;
  // Added to the bound: a size the reader's format defines without bytes behind it.
  rlim_t Extra = 0;
  // Bytes of memory per byte of input.
  rlim_t PerByte = kPerByte;
};

std::vector<Reader> Readers(const std::string& RegistryDir) {
  return {
      // One string object (32 bytes) per line, and the list's growth: 49 bytes per byte for a
      // file of line ends.
      {"string list", [](const std::string& Path, const std::string&) { TStringList().LoadFromFile(Path); }, 0, 64},
      {"memory stream", [](const std::string& Path, const std::string&) { TMemoryStream().LoadFromFile(Path); }},
      {"ASC header",
       [](const std::string& Path, const std::string& Bytes) {
         std::string title;
         Integer a, b;
         Boolean f1, f2, f3, f4;
         ReadHeaderOfASC(Path, title, a, b, f1, f2, f3, f4);
         TStringStream s(Bytes);
         ReadHeaderOfASC(s, title, a, b, f1, f2, f3, f4);
       }},
      {"feature matrix", [](const std::string& Path, const std::string&) { TFeatureMatrix(nullptr).Load(Path); }},
      {"string array XML",
       [](const std::string& Path, const std::string&) { TStringArray(nullptr).LoadFromXMLFile(Path, ""); }},
      {"associative array XML",
       [](const std::string&, const std::string& Bytes) {
         TStringStream s(Bytes);
         TAssocArray a(nullptr);
         a.ReadFromXMLStream(s, "");
         a.AddXMLAttributes(Bytes);
       }},
      {"text label XML",
       [](const std::string& Path, const std::string&) {
         TextFile f;
         AssignFile(f, Path);
         Reset(f);
         TCustomTextLabel().ReadFromOpenXMLFile(f, "");
         CloseFile(f);
       }},
      // A palette file's first line may declare up to MaxColorArraySize colours, the lines
      // missing after it reading black: its size is part of the format.
      {"palette", [](const std::string& Path, const std::string&) { TColorArray(nullptr).LoadFromFile(Path, true); },
       rlim_t(MaxColorArraySize) * sizeof(TColor)},
      {"bitmap", [](const std::string& Path, const std::string&) { TBitmap().LoadFromFile(Path); }},
      {"registry store",
       [RegistryDir](const std::string&, const std::string& Bytes) {
         WriteFileBytes(RegistryDir + "/HKEY_CURRENT_USER.reg", Bytes);
         TRegistry reg;
         TStringList names;
         reg.GetKeyNames(names);
         reg.GetValueNames(names);
       }},
      {"run-length decoder",
       [](const std::string&, const std::string& Bytes) {
         TRLEncoder d;
         d.SetBufLeng(256);
         TBytes block;
         for (unsigned char b : Bytes)
           if (d.Decode(b)) d.GetResult(block);
         while (d.Finish(block) > 0) {
         }
       }},
      {"Base64 and ASCII85",
       [](const std::string&, const std::string& Bytes) {
         for (auto decode : {DecodeBase64, DecodeASCII85}) {
           TStringStream in(Bytes), out;
           decode(in, out);
         }
       }},
      {"binary form",
       [](const std::string&, const std::string& Bytes) {
         TStringStream in(Bytes), out;
         ObjectBinaryToText(in, out);
       }},
      {"text form",
       [](const std::string&, const std::string& Bytes) {
         TStringStream in(Bytes), out;
         ObjectTextToBinary(in, out);
       }},
      {"HTML",
       [](const std::string&, const std::string& Bytes) {
         THtmlProducer page(nullptr);
         page.SetTemplate(Bytes);
         page.Convert();
         ConvertHTMLBodyToText(Bytes, '\n');
         ResolveHTMLEntities(Bytes);
         URLDecode(Bytes);
       }},
  };
}

// The address space this process holds now, in bytes, after handing back what the allocator
// keeps free at the top of its heap.
rlim_t AddressSpace() {
  malloc_trim(0);
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmSize:", 0) == 0) return rlim_t(std::stoull(line.substr(7))) * 1024;
  return 0;
}

// Little-endian fields for the generated headers.
std::string U16(unsigned V) { return {char(V), char(V >> 8)}; }
std::string U32(std::uint32_t V) { return U16(V & 0xFFFF) + U16(V >> 16); }

std::string Be32(std::uint32_t V) { return {char(V >> 24), char(V >> 16), char(V >> 8), char(V)}; }

std::uint32_t Crc32(const std::string& Bytes) {
  std::uint32_t crc = 0xFFFFFFFF;
  for (unsigned char b : Bytes) {
    crc ^= b;
    for (int i = 0; i < 8; ++i) crc = crc >> 1 ^ (0xEDB88320 & (0 - (crc & 1)));
  }
  return ~crc;
}

// A PNG of 8-bit RGB whose header is sound, with Data as its image data.
std::string Png(std::uint32_t Width, std::uint32_t Height, const std::string& Data) {
  auto chunk = [](const std::string& Type, const std::string& Body) {
    return Be32(Body.size()) + Type + Body + Be32(Crc32(Type + Body));
  };
  return "\x89PNG\r\n\x1a\n" + chunk("IHDR", Be32(Width) + Be32(Height) + std::string("\x08\x02\0\0\0", 5)) +
         chunk("IDAT", Data) + chunk("IEND", "");
}

// Files whose headers declare far more than they hold: every count at its largest.
std::vector<std::pair<std::string, std::string>> HostileHeaders() {
  const std::string bmpInfo = U32(40) + U32(16384) + U32(16384) + U16(1) + U16(24) + U32(0) + U32(0) +
                              U32(0) + U32(0) + U32(0) + U32(0);
  std::vector<std::pair<std::string, std::string>> files = {
      {"matrix counts", "#featdef 2147483647 2147483647\r\n1 fplFeatNum 7\r\n#data 2147483647 2147483647\r\n1 2 3\r\n"},
      {"matrix objects", "#featdef 1 1\r\n1 fplFeatKind fkString\r\n#data 1 200000000\r\nx\r\n"},
      {"string array size", "<stringarray id=\"x\" columns=\"2147483647\" rows=\"2147483647\"><row><c>a</c></row>"},
      {"string array columns", "<stringarray columns=\"50000000\" rows=\"1\"><colattribs>1 2 3</colattribs></stringarray>"},
      {"palette", "1 16777216\r\nFF\r\n"},
      {"BMP 16384 x 16384 uncompressed", "BM" + U32(70) + U32(0) + U32(54) + bmpInfo + std::string(16, '\xff')},
      {"BMP 16384 x 16384 RLE8 whose codes end at once",
       "BM" + U32(1080) + U32(0) + U32(1078) + U32(40) + U32(16384) + U32(16384) + U16(1) + U16(8) + U32(1) +
           U32(0) + U32(0) + U32(0) + U32(0) + U32(0) + std::string(1024, '\0') + "\x05\x01"},
      {"PNG 16384 x 16384", Png(16384, 16384, std::string("\x78\x9c\x03\x00\x00\x00\x00\x01", 8))},
      {"binary form string", std::string("TPF0\x05TForm\x01" "F\x01P\x0c\xff\xff\xff\x7f" "abc", 22)},
      {"binary form data", std::string("TPF0\x05TForm\x01" "F\x01P\x0a\xff\xff\xff\x7f" "abc", 22)},
      {"binary form list", std::string("TPF0\x05TForm\x01" "F\x01P\x01", 14) + std::string(100000, '\x01')},
      {"text form nesting", "object F: TForm\n  P = " + std::string(100000, '(') + "\nend\n"},
      {"registry hex", "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\A]\r\n\"v\"=hex:" +
                           std::string(1000000, ',') + "\r\n"},
      {"registry key of empty names", "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER" + std::string(200000, '\\') + "x]\r\n"},
      {"HTML tags", std::string(200000, '<') + "#" + std::string(200000, 'a')},
  };
  return files;
}

// Random byte changes of a corpus file, for the long form.
std::string Mutated(std::string Bytes, std::mt19937& Random) {
  const int changes = 1 + Random() % 8;
  for (int i = 0; i < changes; ++i) {
    if (Bytes.empty() || Random() % 4 == 0) Bytes.insert(Bytes.begin() + (Bytes.empty() ? 0 : Random() % Bytes.size()), char(Random()));
    else if (Random() % 3 == 0) Bytes[Random() % Bytes.size()] = "\xff\x7f\x80\x00"[Random() % 4];
    else Bytes[Random() % Bytes.size()] = char(Random());
  }
  return Bytes;
}

struct Input {
  std::string Name, Bytes;
};

// Long runs of what makes a reader keep the most per byte: a line, a word, a tag, an entity, a
// value per byte or two. 1 MiB each; 16 MiB in the long form.
std::vector<Input> LargeInputs() {
  const size_t size = LongForm() ? size_t(16) << 20 : size_t(1) << 20;
  auto repeated = [size](const std::string& Unit) {
    std::string s;
    s.reserve(size + Unit.size());
    while (s.size() < size) s += Unit;
    return s;
  };
  return {
      {"line ends", repeated("\n")},
      {"short lines", repeated("a\r\n")},
      {"words", repeated("ab ")},
      {"tags", repeated("<#a>")},
      {"open tags", repeated("<")},
      {"entities", repeated("&amp;")},
      {"numbers", repeated("1 ")},
      {"XML cells", "<stringarray columns=\"1\" rows=\"1000000\">" + repeated("<row><c/></row>")},
      {"form list", std::string("TPF0\x05TForm\x01" "F\x01P\x0e", 14) + repeated(std::string("\x01\x00", 2))},
      {"registry values", "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\A]\r\n" + repeated("\"\"=\"\"\r\n")},
      {"registry keys", "REGEDIT4\r\n\r\n" + repeated("[HKEY_CURRENT_USER\\a]\r\n")},
      {"run-length triples", repeated("\xa5\xff\x00")},
  };
}

// The short form takes the seeds of each corpus and a spread of the rest, at most kSample files
// per program; the long form every file, also without its first byte (which often picks the
// fuzz program's branch), and 20 mutations of each.
constexpr size_t kSample = 16;

std::vector<Input> Inputs() {
  std::vector<Input> inputs;
  for (auto& [name, bytes] : HostileHeaders()) inputs.push_back({name, bytes});
  for (Input& in : LargeInputs()) inputs.push_back(std::move(in));
  const fs::path corpora = fs::path(VYR_TEST_SOURCE_DIR) / ".." / "fuzz" / "corpus";
  std::mt19937 random(27);
  const bool all = LongForm();
  std::error_code ec;
  for (const auto& program : fs::directory_iterator(corpora, ec)) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(program.path(), ec))
      if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    const size_t step = all || files.size() <= kSample ? 1 : (files.size() + kSample - 1) / kSample;
    for (size_t i = 0; i < files.size(); ++i) {
      const std::string stem = files[i].filename().string();
      if (i % step != 0 && stem.rfind("seed-", 0) != 0) continue;
      const std::string name = program.path().filename().string() + "/" + stem;
      const std::string bytes = ReadFileBytes(files[i].string());
      inputs.push_back({name, bytes});
      if (!all) continue;
      if (bytes.size() > 1) inputs.push_back({name + " (without its first byte)", bytes.substr(1)});
      for (int m = 0; m < 20; ++m) inputs.push_back({name + " (mutation " + std::to_string(m) + ")", Mutated(bytes, random)});
    }
  }
  return inputs;
}

// What a read ended with: "read", "library error ...", or what else escaped.
std::string Outcome(const Reader& R, const std::string& Path, const std::string& Bytes) {
  try {
    R.Read(Path, Bytes);
    return "read";
  } catch (const EOutOfMemory& e) {
    return std::string("EOutOfMemory: ") + e.what();
  } catch (const Exception& e) {
    return std::string("library error: ") + e.what();
  } catch (const std::bad_alloc&) {
    return "std::bad_alloc";
  } catch (const std::exception& e) {
    return std::string("not the library's error: ") + e.what();
  }
}

// The reads run in a fresh process (this program again, running only BoundedMemory.ChildReads):
// a forked child would inherit the heap of the test process, whose free blocks a read could take
// without new address space, beyond its bound.
constexpr const char* kChildDir = "VYR_BOUNDED_DIR";
constexpr const char* kChildReader = "VYR_BOUNDED_READER";
constexpr const char* kChildFixedBound = "VYR_BOUNDED_FIXED";

std::string InputFile(const std::string& Dir, size_t I) { return Dir + "/input-" + std::to_string(I); }

// In the child: reads every input of Dir with reader number R, each first under its bound (the
// reader's, or Fixed bytes when not 0), then without a limit, and writes the
// failures to Dir/report-R: "> name" before each input, "! what happened" for a failure, and
// "done" at the end.
void ReadBounded(const std::string& Dir, size_t R, rlim_t Fixed) {
  TempDir registry;
  SetRegistryStoreDirectory(registry.Path());
  const Reader reader = Readers(registry.Path()).at(R);
  std::ofstream report(Dir + "/report-" + std::to_string(R));
  std::vector<std::string> names;
  {
    std::ifstream list(Dir + "/names");
    for (std::string name; std::getline(list, name);) names.push_back(name);
  }
  // Large blocks always mapped on their own and unmapped when freed: the allocator's adaptive
  // threshold would otherwise keep freed megabytes in its heap, counted before the next read and
  // handed to it beyond its bound.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  mallopt(M_TRIM_THRESHOLD, 128 * 1024);
  rlimit limit{};
  getrlimit(RLIMIT_AS, &limit);
  const std::string path = Dir + "/reading";
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string bytes = ReadFileBytes(InputFile(Dir, i));
    WriteFileBytes(path, bytes);
    report << "> " << names[i] << std::endl;
    rlimit bounded = limit;
    bounded.rlim_cur = AddressSpace() + (Fixed ? Fixed : reader.PerByte * bytes.size() + kConstant + reader.Extra);
    setrlimit(RLIMIT_AS, &bounded);
    const std::string under = Outcome(reader, path, bytes);
    setrlimit(RLIMIT_AS, &limit);
    const std::string free = Outcome(reader, path, bytes);
    const std::string at = names[i] + " (" + std::to_string(bytes.size()) + " bytes): ";
    if (under != free) report << "! " << at << "within the bound " << under << ", without a limit " << free << "\n";
    else if (free.rfind("library error", 0) != 0 && free != "read") report << "! " << at << free << "\n";
  }
  report << "done" << std::endl;
  SetRegistryStoreDirectory("");
}

// Runs reader number R over Inputs in a fresh process of this program: each read within the
// bound must end as it does without a limit (a reader may refuse an input with its error, but
// not for want of memory), and without a limit with a read or the library's error. Returns the
// failures ("input: what happened"), or a line naming the input
// the child ended on when it did not finish.
std::vector<std::string> RunBounded(size_t R, const std::vector<Input>& Inputs, rlim_t Fixed = 0) {
  TempDir dir;
  {
    std::ofstream names(dir.Join("names"));
    for (size_t i = 0; i < Inputs.size(); ++i) {
      names << Inputs[i].Name << "\n";
      WriteFileBytes(InputFile(dir.Path(), i), Inputs[i].Bytes);
    }
  }
  const pid_t pid = fork();
  if (pid == 0) {
    setenv(kChildDir, dir.Path().c_str(), 1);
    setenv(kChildReader, std::to_string(R).c_str(), 1);
    setenv(kChildFixedBound, std::to_string(Fixed).c_str(), 1);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    execl("/proc/self/exe", "vyr_test_faults", "--gtest_filter=BoundedMemory.ChildReads", nullptr);
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  std::ifstream report(dir.Join("report-" + std::to_string(R)));
  std::vector<std::string> failures;
  std::string last;
  bool done = false;
  for (std::string line; std::getline(report, line);) {
    if (line.rfind("! ", 0) == 0) failures.push_back(line.substr(2));
    else if (line.rfind("> ", 0) == 0) last = line.substr(2);
    else if (line == "done") done = true;
  }
  if (!done || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    failures.push_back(last + ": the child ended with status " + std::to_string(status));
  return failures;
}

// The child's part; skips unless started by the tests below.
TEST(BoundedMemory, ChildReads) {
  const char* dir = std::getenv(kChildDir);
  if (!dir) GTEST_SKIP() << "the child process of the BoundedMemory tests";
  ReadBounded(dir, std::stoul(std::getenv(kChildReader)), std::stoull(std::getenv(kChildFixedBound)));
}

TEST(BoundedMemory, EveryReaderStaysWithinItsBoundOnHostileInput) {
#ifdef VYR_ASAN
  GTEST_SKIP() << "AddressSanitizer reserves its shadow memory as address space: RLIMIT_AS cannot bound a read";
#endif
  const std::vector<Input> inputs = Inputs();
  ASSERT_GT(inputs.size(), HostileHeaders().size() + LargeInputs().size()) << "no fuzz corpus found";
  const std::vector<Reader> readers = Readers("");
  for (size_t r = 0; r < readers.size(); ++r) {
    SCOPED_TRACE(readers[r].Name);
    for (const std::string& failure : RunBounded(r, inputs)) ADD_FAILURE() << failure;
  }
}

// VYR_MEASURE_BOUNDS=1: the least address space each reader needs for each long input, found
// by bisection (to 64 KiB), printed as a table: the figures behind the bounds of docs/faults.md.
TEST(BoundedMemory, MeasureWhatEachReaderNeeds) {
#ifdef VYR_ASAN
  GTEST_SKIP() << "AddressSanitizer reserves its shadow memory as address space";
#endif
  const char* wanted = std::getenv("VYR_MEASURE_BOUNDS");
  if (!wanted || !*wanted || *wanted == '0') GTEST_SKIP() << "only with VYR_MEASURE_BOUNDS=1";
  const std::vector<Reader> readers = Readers("");
  for (size_t r = 0; r < readers.size(); ++r) {
    for (const Input& in : LargeInputs()) {
      rlim_t low = 0, high = 256 * in.Bytes.size() + kConstant + readers[r].Extra;
      while (high - low > 65536) {
        const rlim_t mid = (low + high) / 2;
        if (RunBounded(r, {in}, mid).empty()) high = mid;
        else low = mid;
      }
      std::printf("%-22s %-20s %9zu bytes: needs %10llu (%.1f per byte)\n", readers[r].Name.c_str(),
                  in.Name.c_str(), in.Bytes.size(), static_cast<unsigned long long>(high),
                  double(high) / double(in.Bytes.size()));
    }
  }
}

}  // namespace
}  // namespace vyr::test
#endif
