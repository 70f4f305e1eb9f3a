// Root writes into read-only folders and opens what it may not list; for the length of a check
// the process takes an ordinary user's file rights instead (the saved id lets it take root's
// back). Children forked meanwhile keep that user's rights.
#pragma once
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

class AsOrdinaryUser {
 public:
  static constexpr uid_t kUser = 65534;

  AsOrdinaryUser() : wasRoot_(::geteuid() == 0) {
    if (wasRoot_) {
      EXPECT_EQ(::seteuid(kUser), 0);
    }
  }
  ~AsOrdinaryUser() {
    if (wasRoot_) {
      EXPECT_EQ(::seteuid(0), 0);
    }
  }
  AsOrdinaryUser(const AsOrdinaryUser&) = delete;
  AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;

  // Makes a folder that user's, so that it may change the folder's rights (when run as root).
  static void owns(const std::string& path) {
    if (::geteuid() == 0) {
      ASSERT_EQ(::chown(path.c_str(), kUser, kUser), 0);
    }
  }

 private:
  bool wasRoot_;
};
