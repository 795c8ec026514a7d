// Copying one file in blocks with progress feedback and cancellation, through a scratch file
// that takes the destination's name only when the copy is complete.
#include "filesys/file_copy.h"

#include <algorithm>
#include <atomic>
#include <memory>

#include "filesys/dir_paths.h"
#include "host/files/dir_search.h"
#include "host/files/file_services.h"
#include "host/files/native_file.h"
#include "vyrkestrum/host/sysutils.h"

namespace vyr {

namespace detail {

namespace {

std::atomic<bool> AbortRequested{false};

// Feedback comes per block of this size, as callers expect it ...
constexpr Int64 FeedbackBlock = 8192;
// ... while the data moves in larger pieces, which costs far fewer system calls.
constexpr Int64 TransferBlock = 128 * FeedbackBlock;

[[noreturn]] void RaiseInOut(const FileError& Error) { throw EInOutError(InOutErrorText(Error.Code), Error.Code); }

}  // namespace

bool CopyAborted() { return AbortRequested.load(); }
void ClearCopyAbort() { AbortRequested.store(false); }

Integer CopyOneFile(const std::string& Source, const std::string& Dest, Boolean CopyAttributes,
                    const TFileCopyFeedback& Feedback, bool RegularOnly) {
  const FileDisposition sourceKind = RegularOnly ? fdOpenRegular : fdOpenExisting;
  std::string dest = Dest;
  const Integer destAttr = EntryAttributes(dest);
  if (destAttr >= 0 && (destAttr & faDirectory)) dest = WithSeparator(dest) + NamePart(Source);
  // The same file under any spelling: copying would gain nothing and risk the source.
  if (Source == dest || SameFile(Source, dest)) return 0;

  FileError error;
  Int64 size;
  {
    std::unique_ptr<NativeFile> probe(NativeFile::Open(Source, faRead, fsDenyNone, sourceKind, error));
    if (!probe) RaiseInOut(error);
    size = probe->Size(error);
    if (size < 0) RaiseInOut(error);
  }
  if (Feedback) Feedback(0, size);

  Integer result = 0;
  std::unique_ptr<NativeFile> in(NativeFile::Open(Source, faRead, fsDenyWrite, sourceKind, error));
  if (!in) result = -1;
  // A destination that may not be written is refused before any data moves, as creating it
  // would be refused.
  const Integer targetAttr = EntryAttributes(dest);
  // The copy goes to a scratch file beside the destination, which takes its place only when
  // complete; an unfinished one is removed with its handle.
  std::unique_ptr<NativeFile> out;
  if (targetAttr >= 0 && (targetAttr & (faReadOnly | faDirectory)))
    result = -2;
  else
    out.reset(NativeFile::CreateScratch(dest, error));
  if (!out) result = -2;

  Int64 done = 0;
  bool aborted = false;
  if (result == 0) {
    for (bool last = false; !last;) {
      // The piece moves first (in the kernel where it can), then the feedback of each block it
      // holds comes as the block copy would give it. Data past an abort goes with the scratch
      // file, so only the blocks reported count.
      CopySide failed = csSource;
      const Int64 got = out->CopyRangeFrom(*in, done, TransferBlock, done, failed, error);
      if (got < 0) {
        result = failed == csSource ? -4 : -3;
        break;
      }
      // A block shorter than a full one ends the copy.
      Int64 taken = 0;
      for (;;) {
        const Int64 block = std::min(FeedbackBlock, got - taken);
        if (Feedback) Feedback(done + taken, size);
        taken += block;
        if (block < FeedbackBlock || AbortRequested.load()) {
          last = true;
          aborted = block == FeedbackBlock;  // a short block: the copy was complete anyway
          break;
        }
        if (taken == got) break;
      }
      done += taken;
    }
  }
  in.reset();
  if (result == 0 && !aborted) {
    FileError ignored;
    // Replacing a file flushes the copy first, so that a crash leaves the old file or the new.
    const bool inPlace = out->WritesInPlace();
    if (!out->CommitScratch(error, cfWhenReplacing)) {
      result = -3;
    } else if (!inPlace) {  // a device or FIFO keeps its own dates and mode
      CopyFileTime(Source, dest, ignored);
      const Integer sourceAttr = CopyAttributes ? EntryAttributes(Source) : -1;
      if (sourceAttr >= 0) SetEntryAttributes(dest, sourceAttr & ~faReadOnly, ignored);
    }
  }
  if (Feedback) Feedback(done, size);
  return result;
}

}  // namespace detail

Integer FileCopyFeedBk(const std::string& Source, const std::string& Dest, Boolean CopyAttributes,
                       const TFileCopyFeedback& Feedback) {
  detail::ClearCopyAbort();
  return detail::CopyOneFile(Source, Dest, CopyAttributes, Feedback);
}

void AbortAnyFileCopying() { detail::AbortRequested.store(true); }

}  // namespace vyr
