/*
 * Holds the platform-neutral parts of NativeFile: the process-wide ceiling on how far a kernel
 * copy may go, the buffered path that a copy falls back to, and the classic text for each error
 * code. SetKernelCopy lowers or raises the ceiling that each handle reads on its first copy.
 */
#include "host/files/native_file.h"

#include <algorithm>
#include <atomic>

namespace vyr::detail {

namespace {

// Atomic, so that the test hook can set it while other threads read it.
std::atomic<int> KernelCopyLimit{kcCopyRange};

// Large enough that the system calls cost little against moving the bytes.
constexpr Int64 CopyBufferSize = Int64{1} << 20;

}  // namespace

void SetKernelCopy(KernelCopy Highest) { KernelCopyLimit.store(Highest); }

KernelCopy KernelCopyAllowed() { return static_cast<KernelCopy>(KernelCopyLimit.load()); }

Int64 NativeFile::CopyRangeBuffered(NativeFile& Source, Int64 SourceOffset, Int64 Count, Int64 Offset,
                                    CopySide& Failed, FileError& Error) {
  // One buffer of 1 MiB per handle, made on first use and kept; make_unique_for_overwrite leaves
  // it unzeroed.
  if (!FCopyBuffer) FCopyBuffer = std::make_unique_for_overwrite<char[]>(static_cast<size_t>(CopyBufferSize));
  Int64 done = 0;
  while (done < Count) {
    // A short read may also come before a failure; only an empty one is the end.
    const Int64 got = Source.ReadAt(FCopyBuffer.get(), std::min(CopyBufferSize, Count - done), SourceOffset + done, Error);
    if (got < 0) {
      Failed = csSource;
      return -1;
    }
    // A result below Count means the source ended early.
    if (got == 0) break;
    if (!WriteAt(FCopyBuffer.get(), got, Offset + done, Error)) {
      Failed = csDest;
      return -1;
    }
    done += got;
  }
  return done;
}

std::string InOutErrorText(Integer Code) {
  switch (Code) {
    case 2:
      return "File not found";
    case 3:
      return "Path not found";
    case 4:
      return "Too many open files";
    case 5:
      return "Access denied";
    case 32:
      return "Sharing violation";
    case 100:
      return "Disk read error";
    case 101:
      return "Disk write error";
    case 102:
      return "File not assigned";
    case 103:
      return "File not open";
    case 104:
      return "File not open for input";
    case 105:
      return "File not open for output";
    case 106:
      return "Invalid numeric format";
    default:
      // Any other code is shown by number, such as "I/O error 7".
      return "I/O error " + std::to_string(Code);
  }
}

}  // namespace vyr::detail
