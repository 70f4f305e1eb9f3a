// Service files: the store's report of an open turned into the trouble the game tells.
#include "engine/services/service_file.h"

#include "engine/core/log.h"

namespace nv::services_detail {

ServiceFile openServiceFile(const std::string& fileName) {
  ServiceFile f;
  f.record = Store::openRecord(fileName, &f.report);
  for (const std::string& d : f.report.dropped) log("services", fileName + ": left out " + d);
  return f;
}

namespace {

// True when key holds something other than a List (an empty list reads back as numbers,
// whatever it was saved as).
template <class List>
bool holdsOtherKind(const Record& record, const std::string& key) {
  const Value* v = record.find(key);
  if (!v || std::holds_alternative<List>(*v)) return false;
  const auto* numbers = std::get_if<NumberList>(v);
  return !numbers || !numbers->empty();
}

}  // namespace

StringList& texts(Record& record, const std::string& key, bool& lost) {
  if (holdsOtherKind<StringList>(record, key)) lost = true;
  return record.strings(key);
}

NumberList& numbers(Record& record, const std::string& key, bool& lost) {
  if (holdsOtherKind<NumberList>(record, key)) lost = true;
  return record.numbers(key);
}

std::set<size_t> holesIn(const OpenReport& report, std::initializer_list<const char*> keys) {
  std::set<size_t> out;
  for (const ListHole& h : report.holes)
    for (const char* key : keys)
      if (h.key == key) out.insert(h.index);
  return out;
}

bool noteTrouble(const std::string& fileName, const OpenReport& report, bool valuesLost,
                 std::optional<FileTrouble>& trouble) {
  const bool recovered = report.outcome == OpenOutcome::RecoveredFromBackup;
  const bool damaged = report.outcome == OpenOutcome::Damaged;
  if (!recovered && !damaged && !valuesLost && report.movedAside.empty() &&
      report.backupKeptAs.empty())
    return false;
  FileTrouble t;
  t.fileName = fileName;
  t.restored = recovered;
  t.lost = damaged || valuesLost || !report.backupKeptAs.empty();
  bool saveAgain = false;
  if (valuesLost) {
    if (auto kept = Store::keepCopy(fileName, report.text)) {
      t.keptAs = *kept;
      saveAgain = true;  // only with the copy kept may the file lose what it held
    }
  } else if (!report.backupKeptAs.empty()) {
    t.keptAs = report.backupKeptAs;
  } else if (!report.movedAside.empty()) {
    t.keptAs = report.movedAside.front();
  }
  log("services", fileName + ": could not be read as it was" +
                      (t.keptAs.empty() ? std::string() : "; kept as " + t.keptAs));
  if (!trouble) trouble = std::move(t);
  return saveAgain;
}

}  // namespace nv::services_detail
