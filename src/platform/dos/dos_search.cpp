#include "dos/dos_search.h"

#include <sys/stat.h>

#include "dos/dos_io.h"
#include "dos/dos_names.h"
#include "dos/private/dos_path.h"
#include "dos/private/dos_state.h"

namespace {

constexpr std::uint8_t kExclusiveAttrs = kAttrHidden | kAttrSysFile | kAttrDirectory;

SearchHit HitOf(std::string_view name, std::uint8_t attr, std::uint32_t time, std::int32_t size) {
  SearchHit hit;
  hit.name = name;
  hit.attr = attr;
  hit.time = time;
  hit.size = size;
  return hit;
}

// The "." and ".." entries of a subdirectory, dated like the directory itself.
void AddDotEntries(int dirFd, std::vector<SearchHit>& hits) {
  struct stat st;
  std::uint32_t time = fstat(dirFd, &st) == 0 ? PackDosTime(st.st_mtime) : 0;
  hits.push_back(HitOf(".", kAttrDirectory, time, 0));
  hits.push_back(HitOf("..", kAttrDirectory, time, 0));
}

// Makes the next pending hit the record's current entry, or reports the end.
void TakeNext(SearchRec& s) {
  if (s.next >= s.pending.size()) {
    s.pending.clear();
    s.next = 0;
    dosState().dosError = kIoNoMoreFiles;
    return;
  }
  const SearchHit& hit = s.pending[s.next++];
  s.name = hit.name;
  s.attr = hit.attr;
  s.time = hit.time;
  s.size = hit.size;
  dosState().dosError = 0;
}

}  // namespace

void FindFirst(std::string_view path, std::uint8_t attr, SearchRec& s) {
  s.pending.clear();
  s.next = 0;
  DosPath place;
  std::vector<HostEntry> entries;
  int code = ResolveParent(path, place);
  if (code == 0 && !ListHostDir(place.dirFd.get(), entries)) code = DirErrorCode(errno);
  if (code != 0) {
    dosState().dosError = code;
    return;
  }
  // A search for the volume label alone finds nothing: the drive has no label.
  if (attr != kAttrVolumeId) {
    std::vector<SearchHit> candidates;
    if (!place.dir.empty()) AddDotEntries(place.dirFd.get(), candidates);
    for (const HostEntry& entry : entries)
      candidates.push_back(HitOf(entry.dosName, entry.attr, entry.time, entry.size));
    for (SearchHit& hit : candidates)
      if ((hit.attr & kExclusiveAttrs & ~attr) == 0 && DosMaskMatches(place.leaf, hit.name.view()))
        s.pending.push_back(std::move(hit));
  }
  TakeNext(s);
}

void FindNext(SearchRec& s) {
  TakeNext(s);
}
