/*
 * Checks how a downloaded program list is read and how the version it offers is compared with the
 * running one. ReadSoftwareList turns the text into a major, minor and build number and a file
 * name, starting from the running version, so a list without a usable entry yields the running
 * major and minor. IsNewerThanRunning then decides on three such numbers. Both tests are tables
 * whose expectations are built from the program's own key and version, so they hold for whatever
 * version is built.
 */
#include <gtest/gtest.h>

#include <string>

#include "pages/recognition/ProgramUpdateCheck.h"
#include "program/Version.h"

namespace {

using pages::IsNewerThanRunning;
using pages::ReadSoftwareList;

const std::string K(pages::kProgramKey);
// The reader starts from the running program's major and minor, and build 0.
constexpr int M = program::kVersionMajor, m = program::kVersionMinor, b = program::kVersionBuild;

TEST(SoftwareList, ReadsVersionFileAndBuildByTheListsRules) {
  struct Case {
    const char* name;
    std::string list;
    int major, minor, build;
    const char* file;
  };
  // Some results are less obvious. A version without a dot gives 0.0 but keeps its file, and a
  // line with another key still supplies the file name. An empty line is skipped in a LF list, so
  // build 5 is read after it; in a CR LF list the line still holds a CR, ends the scan and leaves
  // build 0.
  const Case cases[] = {
      {"version line", K + ": v1.1 : setup110.exe\n", 1, 1, 0, "setup110.exe"},
      {"only a build line", "Other: v9.9 : other.exe\n" + K + ":3\n", M, m, 3, "other.exe"},
      {"only a build line, no file", K + ":3\n", M, m, 3, ""},
      {"version without a dot", K + ": v10 : a.exe\n", 0, 0, 0, "a.exe"},
      {"first version counts, build after it read",
       K + ": v1.1 : a.exe\n" + K + ":4\n" + K + ": v2.0 : b.exe\n" + K + ":7\n", 1, 1, 4, "a.exe"},
      {"scan ends at the line after the version", K + ": v1.1 : a.exe\nOther:1\n" + K + ":4\n", 1, 1, 0, "a.exe"},
      {"the last build before the version counts", K + ":1\n" + K + ":6\n" + K + ": v1.0 : a\n", 1, 0, 6, "a"},
      {"CR LF lines", K + ":2\r\n" + K + ": v1.1 : a.exe\r\n", 1, 1, 2, "a.exe"},
      {"empty line skipped in a LF list", K + ": v1.1 : a.exe\n\n" + K + ":5\n", 1, 1, 5, "a.exe"},
      {"empty line judged in a CR LF list", K + ": v1.1 : a.exe\r\n\r\n" + K + ":5\r\n", 1, 1, 0, "a.exe"},
      {"a colon first does not cut", ":" + K + ": v2.0 : x.exe\n", M, m, 0, ""},
      {"the key is case-sensitive", "corvalezodidadudediradevordevicemanagerforwindows: v2.0 : x.exe\n", M, m, 0,
       "x.exe"},
      {"the file keeps further colons", K + ": v1.2 : dir:x:y.exe \n", 1, 2, 0, "dir:x:y.exe"},
      {"build read like atoi", K + ":  12abc\n", M, m, 12, ""},
      {"build beyond int saturates", K + ":99999999999999999999\n", M, m, 2147483647, ""},
      {"version letter may be any character", K + ": é2.3 : z\n", 2, 3, 0, "z"},
      {"nothing at all", "", M, m, 0, ""},
      {"only line feeds", "\n\n\n", M, m, 0, ""},
      {"no line feed at the end", K + ": v3.4 : end.exe", 3, 4, 0, "end.exe"},
  };
  for (const Case& c : cases) {
    const pages::SoftwareOffer offer = ReadSoftwareList(c.list);
    EXPECT_EQ(offer.major, c.major) << c.name;
    EXPECT_EQ(offer.minor, c.minor) << c.name;
    EXPECT_EQ(offer.build, c.build) << c.name;
    EXPECT_EQ(offer.fileName, c.file) << c.name;
  }
}

// Against the version the build was given, whatever it is: all three numbers count, so a release
// with the running program's build does not offer itself again, and one build more does.
TEST(SoftwareList, NewerThanRunningComparesPartByPart) {
  struct Case {
    int major, minor, build;
    bool newer;
  };
  // The first part that differs decides: a lower minor loses even with build b + 99, and a higher
  // major wins even with build -5.
  const Case cases[] = {
      {M, m, b, false},          {M, m, b + 1, true},       {M, m + 1, 0, true},    {M, m - 1, b + 99, false},
      {M + 1, 0, -5, true},      {M, m + 1, -1, true},      {M, m, b - 1, false},   {M - 1, m + 9, b + 9, false},
      {0, 0, 0, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsNewerThanRunning(c.major, c.minor, c.build), c.newer) << c.major << "." << c.minor << "." << c.build;
  }
}

}  // namespace
