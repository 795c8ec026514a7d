// The registry store's file format: reading back one 256 KiB binary value (wrapped over 3,300
// continuation lines) and a 3 MB store of 20,000 keys given in reverse order. Both must cost time
// linear in the file; there is no peer library for the editor's format, so the figures stand
// against the bytes per second of the file itself.
#include <benchmark/benchmark.h>

#include <string>

#include "host/registry/registry_file.h"

namespace {

using vyr::detail::FormatRegFile;
using vyr::detail::ParseRegFile;
using vyr::detail::RegFileKey;
using vyr::detail::RegValue;

const std::u16string kRoot = u"HKEY_CURRENT_USER";

std::string BigBinaryFile() {
  RegFileKey root;
  RegValue big{vyr::detail::regBinary, std::vector<vyr::Byte>(256 * 1024)};
  for (std::size_t i = 0; i < big.Data.size(); ++i) big.Data[i] = static_cast<vyr::Byte>(i * 13);
  root.Find(u"Data", true)->SetValue(u"Blob", big);
  return FormatRegFile(root, kRoot);
}

std::string ManyKeysFile() {
  std::string text = "REGEDIT4\r\n";
  for (int i = 19999; i >= 0; --i) {
    const std::string n = std::to_string(i);
    text += "[HKEY_CURRENT_USER\\Software\\Maker\\Key" + n + "]\r\n";
    for (int v = 0; v < 5; ++v) text += "\"Value" + std::to_string(v) + "\"=\"setting " + n + "\"\r\n";
    text += "\r\n";
  }
  return text;
}

void Parse(benchmark::State& state, const std::string& File) {
  for (auto _ : state) {
    RegFileKey root;
    std::string error;
    benchmark::DoNotOptimize(ParseRegFile(File, kRoot, root, error));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(File.size()));
}

void ParseBigBinaryValue(benchmark::State& state) {
  static const std::string file = BigBinaryFile();
  Parse(state, file);
}

void ParseManyKeysInReverseOrder(benchmark::State& state) {
  static const std::string file = ManyKeysFile();
  Parse(state, file);
}

}  // namespace

BENCHMARK(ParseBigBinaryValue)->Unit(benchmark::kMillisecond);
BENCHMARK(ParseManyKeysInReverseOrder)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
