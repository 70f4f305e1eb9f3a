// Private to services: opening a service's own file in the store, so that what could not be
// read of it is kept and reported the way the player record's is.
#pragma once
#include <initializer_list>
#include <optional>
#include <set>
#include <string>

#include "engine/services/services.h"
#include "engine/store/store.h"

namespace nv::services_detail {

// A service's file as the store opened it.
struct ServiceFile {
  Record record;
  OpenReport report;
};
// Opens the file and logs what was left out of it.
ServiceFile openServiceFile(const std::string& fileName);
// The list of texts (numbers) held by key, for reading and writing in place; empty when the key
// is missing. A key holding another kind sets `lost`, since what it held is of no use.
StringList& texts(Record& record, const std::string& key, bool& lost);
NumberList& numbers(Record& record, const std::string& key, bool& lost);
// The indexes at which the store left an element out (a hole) of any of the lists `keys`:
// parallel lists lose the whole entry at such an index.
std::set<size_t> holesIn(const OpenReport& report, std::initializer_list<const char*> keys);
// Notes in *trouble (the first one since the game last took it) that the file could not be read
// as it was: the store recovered it, moved it or its backup aside, or values of it are lost
// (`valuesLost`: left out by the store, or of no use to the caller). Lost values are first kept
// as a copy of the file as it was; true then, and the caller saves what it holds at once, so
// the next open finds the file clean and the player hears of it once.
bool noteTrouble(const std::string& fileName, const OpenReport& report, bool valuesLost,
                 std::optional<FileTrouble>& trouble);

}  // namespace nv::services_detail
