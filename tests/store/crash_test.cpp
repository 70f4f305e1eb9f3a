// A process killed in the middle of saving leaves the old record or the new one, never a
// broken one: a child saves in a loop and is killed with SIGKILL at random moments.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <random>

#include "engine/store/store.h"
#include "support/temp_dir.h"

namespace {

constexpr int kKills = 200;
constexpr size_t kPayload = 200;

// Every save writes one generation: its number and a payload that agrees with it, so a
// record mixing two saves shows up.
[[noreturn]] void saveForever() {
  nv::Record record = nv::Store::openRecord("crash.txt");
  double generation = record.getNumber("generation", 0);
  for (;;) {
    generation += 1;
    record.setNumber("generation", generation);
    record.numbers("payload").assign(kPayload, generation + 0.1);
    record.setString("note", "generation " + std::to_string(static_cast<long>(generation)));
    nv::Store::saveRecord(record);
  }
}

void expectWhole(const nv::Record& record, double generation) {
  const nv::Value* value = record.find("payload");
  ASSERT_TRUE(value && std::holds_alternative<nv::NumberList>(*value));
  const auto& payload = std::get<nv::NumberList>(*value);
  ASSERT_EQ(payload.size(), kPayload);
  for (double v : payload) ASSERT_EQ(v, generation + 0.1);
  EXPECT_EQ(record.getString("note"),
            "generation " + std::to_string(static_cast<long>(generation)));
}

TEST(StoreCrash, KilledMidSaveAlwaysLeavesAWholeRecord) {
  TempDir dir;
  nv::Store::setDataDir(dir.path());
  std::mt19937 random(20240601);
  std::uniform_int_distribution<int> delayUs(0, 4000);
  double lastGeneration = 0;
  // A slow machine (or a sanitizer build) may not finish a first save within the random delay:
  // until one has landed, each kill waits longer.
  useconds_t settleUs = 0;

  for (int kill = 0; kill < kKills; ++kill) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) saveForever();
    ::usleep(settleUs + static_cast<useconds_t>(delayUs(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);

    nv::OpenReport report;
    nv::Record record = nv::Store::openRecord("crash.txt", &report);
    if (report.outcome == nv::OpenOutcome::Fresh) {
      ASSERT_EQ(lastGeneration, 0) << "a saved record vanished after kill " << kill;
      settleUs = std::min<useconds_t>(500000, settleUs ? settleUs * 2 : 2000);
      continue;
    }
    settleUs = 0;
    ASSERT_EQ(report.outcome, nv::OpenOutcome::Loaded) << "kill " << kill << ": " << report.problem;
    double generation = record.getNumber("generation", -1);
    ASSERT_GE(generation, lastGeneration) << "kill " << kill << " went back in time";
    expectWhole(record, generation);
    if (HasFatalFailure()) return;
    if (dir.has("crash.txt.bak")) {
      auto backup = nv::Record::fromJson("crash.txt", dir.read("crash.txt.bak"));
      ASSERT_TRUE(backup) << "kill " << kill << " broke the backup";
      EXPECT_LE(backup->getNumber("generation"), generation);
    }
    lastGeneration = generation;
  }
  EXPECT_GT(lastGeneration, 0) << "the child never finished a save";
  nv::Store::setDataDir("");
}

}  // namespace
