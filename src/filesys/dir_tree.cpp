// Copying and deleting directory trees. Links met on the way are copied or deleted as links
// and never descended, so that neither walk leaves the tree it was given. The copy takes
// regular files, directories and links; any other entry (a FIFO, a socket, a device) is left
// out, as is a directory that cannot be listed (one deeper than the system's path limit), and
// either makes the result ctrIncomplete.
#include <string>

#include "filesys/dir_paths.h"
#include "filesys/file_copy.h"
#include "host/files/dir_search.h"
#include "host/files/file_services.h"
#include "vyrkestrum/filesys/file_ops.h"
#include "vyrkestrum/host/charcase.h"

namespace vyr {

namespace detail {

namespace {

// Whether the tree copy's state exists: a plain flag outlives every static object, so the module's
// end step can ask it even after the state is gone.
bool GTreeStateAlive = false;

// The tree copy's state, for its per-file feedback.
struct TreeCopyState {
  TTreeCopyFeedback Feedback;
  std::string CurrentDest;
  Integer FileNumber = 0;
  Int64 BytesDone = 0;
  Int64 BytesTotal = 0;
  bool Incomplete = false;
  std::string DestRoot;
};

// Made after the state, so gone before it.
struct AliveMark {
  AliveMark() { GTreeStateAlive = true; }
  ~AliveMark() { GTreeStateAlive = false; }
};

TreeCopyState& Tree() {
  static TreeCopyState state;
  static const AliveMark mark;
  return state;
}

bool ForceDirectories(const std::string& Dir) {
  const std::string dir = WithoutSeparator(Dir);
  if (dir.empty()) return false;
  const Integer attr = EntryAttributes(dir);
  if (attr >= 0) return (attr & faDirectory) != 0;
  const std::string parent = WithoutSeparator(DirPart(dir));
  if (!parent.empty() && parent != dir && !ForceDirectories(parent)) return false;
  FileError ignored;
  if (CreateDir(dir, ignored)) return true;
  const Integer now = EntryAttributes(dir);  // made by someone else meanwhile?
  return now >= 0 && (now & faDirectory);
}

bool SameText(const std::string& A, const std::string& B) {
  return FileNamesIgnoreCase() ? LowerCase(A) == LowerCase(B) : A == B;
}

// Whether Dest is Source or lies below it, by their resolved paths.
bool DestInsideSource(const std::string& Source, const std::string& Dest) {
  if (SameText(Source, Dest) || SameFile(Source, Dest)) return true;
  const std::string src = WithSeparator(ResolvedPath(Source));
  const std::string dst = WithSeparator(ResolvedPath(Dest));
  if (src.empty() || dst.empty()) return false;
  return dst.size() >= src.size() && SameText(dst.substr(0, src.size()), src);
}

void CopyTree(const std::string& Source, const std::string& Dest, Boolean CopyAttributes) {
  TreeCopyState& t = Tree();
  if (!ForceDirectories(Dest)) {
    t.Incomplete = true;
    return;
  }
  DirSearch search;
  DirEntry e;
  // A listing of a directory always holds "." first: nothing at all means it could not be read.
  bool found = search.First(Source + "*.*", faAnyFile, e);
  if (!found) t.Incomplete = true;
  for (; found && !CopyAborted(); found = search.Next(e)) {
    if (IsDotEntry(e.Name)) continue;
    const std::string from = Source + e.Name;
    const std::string to = Dest + e.Name;
    FileError ignored;
    if (e.Attr & faSymLink) {
      if (!CopyLink(from, to, ignored)) t.Incomplete = true;
    } else if (e.Attr & faDirectory) {
      // A destination that a link made reachable from inside the source is not copied again.
      if (!SameFile(from, t.DestRoot)) CopyTree(WithSeparator(from), WithSeparator(to), CopyAttributes);
    } else if (!IsRegularFile(from)) {
      t.Incomplete = true;  // reading a FIFO or a device could wait for ever
    } else {
      t.CurrentDest = to;
      ++t.FileNumber;
      const Integer rc = CopyOneFile(from, to, CopyAttributes, [](Int64 Done, Int64 Total) {
        TreeCopyState& s = Tree();
        s.BytesDone = Done;
        s.BytesTotal = Total;
        if (s.Feedback) s.Feedback(Done, Total, s.CurrentDest, s.FileNumber);
      }, true);
      if (rc != 0) t.Incomplete = true;
      if (t.Feedback) t.Feedback(t.BytesDone, t.BytesTotal, t.CurrentDest, t.FileNumber);
    }
  }
}

std::string DeleteTree(const std::string& Dir) {
  std::string failed;
  DirSearch search;
  DirEntry e;
  for (bool found = search.First(Dir + "*.*", faAnyFile, e); found && failed.empty(); found = search.Next(e)) {
    if (IsDotEntry(e.Name)) continue;
    const std::string path = Dir + e.Name;
    FileError error;
    if ((e.Attr & faDirectory) && !(e.Attr & faSymLink)) {
      failed = DeleteTree(WithSeparator(path));
    } else if (!DeleteEntry(path, error) && EntryAttributes(path) >= 0) {
      failed = path;  // an entry gone meanwhile is as good as deleted
    }
  }
  search.Close();
  FileError error;
  if (failed.empty() && !RemoveDir(Dir, error)) failed = Dir;
  return failed;
}

}  // namespace

void ClearCopyState() {
  // The module's end step runs when the library unloads, possibly after the state's own
  // destructor: then there is nothing left to clear.
  if (!GTreeStateAlive) return;
  TreeCopyState& t = Tree();
  t.Feedback = nullptr;
  t.CurrentDest.clear();
  t.DestRoot.clear();
}

}  // namespace detail

Integer CopyFileTree(const std::string& SourceDir, const std::string& DestDir, Boolean CopyAttributes,
                     const TTreeCopyFeedback& Feedback) {
  detail::TreeCopyState& t = detail::Tree();
  t = detail::TreeCopyState{};
  t.Feedback = Feedback;
  detail::ClearCopyAbort();
  const std::string source = detail::WithSeparator(SourceDir);
  const std::string dest = detail::WithSeparator(DestDir);
  if (source.empty() || dest.empty() || detail::DestInsideSource(source, dest)) return ctrRefused;
  const Integer sourceAttr = detail::EntryAttributes(detail::WithoutSeparator(source));
  if (sourceAttr < 0 || !(sourceAttr & detail::faDirectory)) return ctrIncomplete;
  t.DestRoot = dest;
  detail::CopyTree(source, dest, CopyAttributes);
  t.Feedback = nullptr;
  if (detail::CopyAborted()) return ctrAborted;
  return t.Incomplete ? ctrIncomplete : ctrDone;
}

std::string DelDirTree(const std::string& Dir) {
  if (Dir.empty()) return {};
  // A link given as the tree is removed itself; what it leads to is not this tree.
  const std::string bare = detail::WithoutSeparator(Dir);
  const Integer attr = detail::EntryAttributes(bare);
  if (attr >= 0 && (attr & detail::faSymLink)) {
    detail::FileError error;
    return detail::DeleteEntry(bare, error) ? std::string() : bare;
  }
  return detail::DeleteTree(detail::WithSeparator(Dir));
}

}  // namespace vyr
