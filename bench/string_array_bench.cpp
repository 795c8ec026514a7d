// TStringArray against the table a user would otherwise write, std::vector<std::vector<std::string>>
// with std::sort: filling and reading 1,000 x 1,000 cells, sorting 100,000 rows by one column
// (ASCII case ignored on both sides). The "heap_bytes" counter is the heap the table holds.
// The XML form of the same 1,000 x 1,000 table saved and loaded (MB/s of file) beside a plain
// hand loop writing the same bytes and libxml2 parsing them into a tree and walking its cells.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#if defined(VYR_BENCH_LIBXML2)
#include <libxml/parser.h>
#include <libxml/tree.h>
#endif

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "vyrkestrum/VYR_dstruct.h"

namespace {

using Table = std::vector<std::vector<std::string>>;

constexpr int Cols = 1000, Rows = 1000, SortRows = 100000;

// Bytes in use on the heap (0 where the C library cannot tell).
std::int64_t HeapInUse() {
#if defined(__GLIBC__)
  return static_cast<std::int64_t>(mallinfo2().uordblks);
#else
  return 0;
#endif
}

// Cell texts of 1 to 12 characters, like the numbers and names of a typical data table.
std::string CellText(int c, int r) {
  return std::to_string(r * 7919 + c * 104729).substr(0, static_cast<size_t>(1 + (r + c) % 12));
}

// Random 8-letter keys of mixed case, the same for both contenders.
const std::vector<std::string>& SortKeys() {
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> k(SortRows);
    std::uint32_t seed = 12345;
    for (auto& key : k)
      for (int i = 0; i < 8; ++i) {
        seed = seed * 1103515245u + 12345u;
        const char letter = static_cast<char>('a' + (seed >> 16) % 26);
        key += (seed >> 8) & 1 ? letter : static_cast<char>(letter - 'a' + 'A');
      }
    return k;
  }();
  return keys;
}

bool LessFolded(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    auto fold = [](unsigned char ch) { return ch >= 'A' && ch <= 'Z' ? ch + 32 : ch; };
    return fold(static_cast<unsigned char>(x)) < fold(static_cast<unsigned char>(y));
  });
}

void FillStringArray(vyr::TStringArray& a) {
  a.Resize(Cols, Rows);
  for (int r = 1; r <= Rows; ++r)
    for (int c = 0; c <= Cols; ++c) a.SetString(c, r, CellText(c, r));
}

void FillTable(Table& t) {
  t.assign(Rows, std::vector<std::string>(Cols + 1));
  for (int r = 0; r < Rows; ++r)
    for (int c = 0; c <= Cols; ++c) t[static_cast<size_t>(r)][static_cast<size_t>(c)] = CellText(c, r + 1);
}

void Fill_StringArray(benchmark::State& state) {
  std::int64_t bytes = 0;
  for (auto _ : state) {
    const std::int64_t before = HeapInUse();
    vyr::TStringArray a(nullptr);
    FillStringArray(a);
    bytes = HeapInUse() - before;
    benchmark::DoNotOptimize(a.NrOfPages());
  }
  state.counters["heap_bytes"] = static_cast<double>(bytes);
  state.SetItemsProcessed(state.iterations() * (Cols + 1) * Rows);
}

void Fill_VectorTable(benchmark::State& state) {
  std::int64_t bytes = 0;
  for (auto _ : state) {
    const std::int64_t before = HeapInUse();
    Table t;
    FillTable(t);
    bytes = HeapInUse() - before;
    benchmark::DoNotOptimize(t.data());
  }
  state.counters["heap_bytes"] = static_cast<double>(bytes);
  state.SetItemsProcessed(state.iterations() * (Cols + 1) * Rows);
}

// Row by row (argument 0) or column by column (1), the order the array keeps its references in.
void Read_StringArray(benchmark::State& state) {
  vyr::TStringArray a(nullptr);
  FillStringArray(a);
  const bool byColumn = state.range(0) != 0;
  for (auto _ : state) {
    size_t sum = 0;
    for (int i = 0; i < Rows * (Cols + 1); ++i)
      sum += byColumn ? a.GetString(i / Rows, 1 + i % Rows).size()
                      : a.GetString(i % (Cols + 1), 1 + i / (Cols + 1)).size();
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * (Cols + 1) * Rows);
}

void Read_VectorTable(benchmark::State& state) {
  Table t;
  FillTable(t);
  for (auto _ : state) {
    size_t sum = 0;
    for (const auto& row : t)
      for (const auto& cell : row) sum += cell.size();
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * (Cols + 1) * Rows);
}

void Sort_StringArray(benchmark::State& state) {
  vyr::TStringArray a(nullptr);
  a.Resize(2, SortRows);
  for (int r = 1; r <= SortRows; ++r) {
    a.SetString(1, r, SortKeys()[static_cast<size_t>(r - 1)]);
    a.SetString(2, r, std::to_string(r));
  }
  for (auto _ : state) {
    a.Sort(1, 0, true);
    state.PauseTiming();
    a.UnSort();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * SortRows);
}

void Sort_VectorTable(benchmark::State& state) {
  Table original(SortRows);
  for (int r = 0; r < SortRows; ++r)
    original[static_cast<size_t>(r)] = {"", SortKeys()[static_cast<size_t>(r)], std::to_string(r + 1)};
  Table t;
  for (auto _ : state) {
    state.PauseTiming();
    t = original;
    state.ResumeTiming();
    std::sort(t.begin(), t.end(), [](const auto& x, const auto& y) { return LessFolded(x[1], y[1]); });
    benchmark::DoNotOptimize(t.data());
  }
  state.SetItemsProcessed(state.iterations() * SortRows);
}

// ---- The XML form ----

std::string XmlFile() {
  return (std::filesystem::temp_directory_path() / "vyr_bench_string_array.xml").generic_string();
}

std::int64_t SaveXmlOnce() {
  static const std::int64_t size = [] {
    vyr::TStringArray a(nullptr);
    FillStringArray(a);
    a.SaveAsXMLFile(XmlFile(), "bench");
    return static_cast<std::int64_t>(std::filesystem::file_size(XmlFile()));
  }();
  return size;
}

void XmlSave_StringArray(benchmark::State& state) {
  const std::int64_t bytes = SaveXmlOnce();
  vyr::TStringArray a(nullptr);
  FillStringArray(a);
  const std::string file = XmlFile() + ".saved";
  for (auto _ : state) a.SaveAsXMLFile(file, "bench");
  state.SetBytesProcessed(state.iterations() * bytes);
  std::filesystem::remove(file);
}

// The same bytes from a hand loop over the vector table (cell texts need no escaping here),
// written with one fwrite and no sync: what formatting alone costs.
void XmlSave_HandLoop(benchmark::State& state) {
  const std::int64_t bytes = SaveXmlOnce();
  Table t;
  FillTable(t);
  const std::string file = XmlFile() + ".hand";
  for (auto _ : state) {
    std::string out = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<stringarray id=\"bench\" columns=\"" +
                      std::to_string(Cols) + "\" rows=\"" + std::to_string(Rows) + "\">\r\n";
    for (const auto& row : t) {
      out += "  <row>";
      for (const auto& cell : row) {
        if (cell.empty()) {
          out += "<c/>";
        } else {
          out.append("<c>").append(cell).append("</c>");
        }
      }
      out += "</row>\r\n";
    }
    out += "</stringarray>\r\n";
    FILE* f = std::fopen(file.c_str(), "wb");
    if (!f || std::fwrite(out.data(), 1, out.size(), f) != out.size() || std::fclose(f) != 0) {
      state.SkipWithError("write failed");
      return;
    }
  }
  state.SetBytesProcessed(state.iterations() * bytes);
  std::filesystem::remove(file);
}

void XmlLoad_StringArray(benchmark::State& state) {
  const std::int64_t bytes = SaveXmlOnce();
  for (auto _ : state) {
    vyr::TStringArray a(nullptr);
    if (!a.LoadFromXMLFile(XmlFile(), "bench")) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(a.NrOfPages());
  }
  state.SetBytesProcessed(state.iterations() * bytes);
}

#if defined(VYR_BENCH_LIBXML2)
// libxml2's tree of the same file, every cell's text taken out once.
void XmlLoad_LibXml2(benchmark::State& state) {
  const std::int64_t bytes = SaveXmlOnce();
  for (auto _ : state) {
    xmlDocPtr doc = xmlReadFile(XmlFile().c_str(), nullptr, XML_PARSE_NONET);
    if (!doc) {
      state.SkipWithError("libxml2 parse failed");
      return;
    }
    size_t cells = 0, chars = 0;
    for (xmlNodePtr row = xmlDocGetRootElement(doc)->children; row; row = row->next)
      for (xmlNodePtr cell = row->children; cell; cell = cell->next) {
        xmlChar* text = xmlNodeGetContent(cell);
        chars += text ? xmlStrlen(text) : 0;
        xmlFree(text);
        ++cells;
      }
    xmlFreeDoc(doc);
    if (cells != static_cast<size_t>((Cols + 1) * Rows)) state.SkipWithError("unexpected tree");
    benchmark::DoNotOptimize(chars);
  }
  state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(XmlLoad_LibXml2)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

}  // namespace

BENCHMARK(XmlSave_StringArray)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(XmlSave_HandLoop)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(XmlLoad_StringArray)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK(Fill_StringArray)->Unit(benchmark::kMillisecond);
BENCHMARK(Fill_VectorTable)->Unit(benchmark::kMillisecond);
BENCHMARK(Read_StringArray)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Read_VectorTable)->Unit(benchmark::kMillisecond);
BENCHMARK(Sort_StringArray)->Unit(benchmark::kMillisecond);
BENCHMARK(Sort_VectorTable)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
