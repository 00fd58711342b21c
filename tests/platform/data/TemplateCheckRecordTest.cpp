// The record of templates already checked: what a load trusts from it, what it never keeps, and that a
// damaged file only ever means "check again".
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/data/SceneBuilder.h"
#include "platform/data/TemplateCheckRecord.h"
#include "support/TempFolder.h"

namespace tr {
namespace {

namespace fs = std::filesystem;

class CheckedProbe : public Component {
 public:
  std::string label;
  TemplateRef spawn;
  static void Describe(TypeBuilder<CheckedProbe>& t) {
    t.Field("label", &CheckedProbe::label).Field("spawn", &CheckedProbe::spawn);
  }
};

void WriteAll(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// One load of a scene by a fresh world and builder, on the assets in `assetsFolder`, with the record kept in
// `recordFile` under `key`.
DataErrors LoadWithRecord(const fs::path& assetsFolder, const std::string& scene, const fs::path& recordFile,
                          const std::string& key) {
  ComponentRegistry registry;
  registry.Register<CheckedProbe>("Probe");
  World world;
  Assets assets(assetsFolder);
  SceneBuilder builder(world, assets, registry);
  builder.SetCheckRecord(TemplateCheckRecord::Open(recordFile, key));
  DataErrors errors;
  builder.LoadScene(scene, errors);
  return errors;
}

std::size_t CountErrors(const DataErrors& errors, const std::string& file, const std::string& field) {
  std::size_t n = 0;
  for (const DataError& e : errors.all())
    if (e.file == file && e.field == field) ++n;
  return n;
}

class TemplateCheckRecordTest : public ::testing::Test {
 protected:
  TemplateCheckRecordTest() { fs::copy(TR_SOURCE_DIR "/tests/data/fixtures", assets(), fs::copy_options::recursive); }
  fs::path assets() const { return temp.Path() / "assets"; }
  fs::path recordFile() const { return temp.Path() / "cache" / "checked-templates"; }

  test::TempFolder temp;
};

// The holder's scene spawns templates/spawner.json, which spawns templates/mislabelled.json (a mistake).
TEST_F(TemplateCheckRecordTest, CleanTemplatesAreKeptAndWhatTheyLeadToIsStillChecked) {
  const DataErrors first = LoadWithRecord(assets(), "scenes/spawns_later.json", recordFile(), "content-1");
  EXPECT_EQ(CountErrors(first, "templates/mislabelled.json", "Probe.lable"), 1u) << first.ToString();

  const TemplateCheckRecord kept = TemplateCheckRecord::Open(recordFile(), "content-1");
  const std::vector<std::string>* leadsTo = kept.Find("templates/spawner.json");
  ASSERT_NE(leadsTo, nullptr) << test::ReadBytes(recordFile());
  EXPECT_EQ(*leadsTo, std::vector<std::string>{"templates/mislabelled.json"});
  EXPECT_EQ(kept.Find("templates/mislabelled.json"), nullptr) << "a template with a mistake is never kept";

  // The next load trusts the record for the spawner but still checks, and reports, what it spawns.
  const DataErrors second = LoadWithRecord(assets(), "scenes/spawns_later.json", recordFile(), "content-1");
  EXPECT_EQ(CountErrors(second, "templates/mislabelled.json", "Probe.lable"), 1u) << second.ToString();
}

TEST_F(TemplateCheckRecordTest, ARecordOfOtherContentIsNotTrusted) {
  LoadWithRecord(assets(), "scenes/spawns_later.json", recordFile(), "content-1");
  // The spawner gains a mistake: content the caller names differently from the one the record is for.
  WriteAll(assets() / "templates/spawner.json",
           R"({"name": "Spawner", "components": [{"type": "Probe", "lable": "spawner"}]})");
  const DataErrors changed = LoadWithRecord(assets(), "scenes/spawns_later.json", recordFile(), "content-2");
  EXPECT_EQ(CountErrors(changed, "templates/spawner.json", "Probe.lable"), 1u) << changed.ToString();
  EXPECT_EQ(TemplateCheckRecord::Open(recordFile(), "content-2").Find("templates/spawner.json"), nullptr);
}

TEST_F(TemplateCheckRecordTest, DamagedFilesStartAnEmptyRecordThatIsWrittenAfresh) {
  TemplateCheckRecord good = TemplateCheckRecord::Open(recordFile(), "content-1");
  good.Add("templates/a.json", {"templates/b.json"});
  good.Add("templates/b.json", {});
  const std::string text = good.Text();
  ASSERT_TRUE(TemplateCheckRecord::Open(recordFile(), "content-1").keeps());

  std::string flipped = text;
  flipped[text.find("a.json")] = 'c';  // a path that the checksum no longer covers
  const std::string noEnd = text.substr(0, text.rfind("end "));
  const struct {
    const char* what;
    std::string contents;
  } cases[] = {
      {"empty", ""},
      {"not a record", "hello\nworld\n"},
      {"cut in half", text.substr(0, text.size() / 2)},
      {"without its end line", noEnd},
      {"a changed byte", flipped},
      {"another key", std::string(text).replace(text.find("content-1"), 9, "content-9")},
      {"no final newline", text.substr(0, text.size() - 1)},
      {"binary", std::string("\0\xff\n\t\n", 5)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteAll(recordFile(), c.contents);
    TemplateCheckRecord record = TemplateCheckRecord::Open(recordFile(), "content-1");
    EXPECT_TRUE(record.keeps());
    EXPECT_EQ(record.Find("templates/a.json"), nullptr);
    EXPECT_EQ(record.Find("templates/b.json"), nullptr);
    EXPECT_EQ(record.Find("templates/c.json"), nullptr);
    record.Add("templates/a.json", {"templates/b.json"});
    record.Add("templates/b.json", {});
    record.Save();
    EXPECT_EQ(test::ReadBytes(recordFile()), text) << "written afresh";
  }

  // A folder that cannot be made is no error either: nothing is kept and nothing breaks.
  WriteAll(temp.Path() / "file", "x");
  TemplateCheckRecord unwritable = TemplateCheckRecord::Open(temp.Path() / "file" / "sub" / "record", "content-1");
  unwritable.Add("templates/a.json", {});
  unwritable.Save();
  EXPECT_FALSE(fs::exists(temp.Path() / "file" / "sub"));
}

TEST_F(TemplateCheckRecordTest, NamesThatCannotBeWrittenAreNotKept) {
  TemplateCheckRecord off;
  off.Add("templates/a.json", {});
  EXPECT_EQ(off.Find("templates/a.json"), nullptr) << "a record without a file keeps nothing";

  TemplateCheckRecord record = TemplateCheckRecord::Open(recordFile(), "content-1");
  record.Add("templates/tab\there.json", {});
  record.Add("templates/ok.json", {"templates/line\nbreak.json"});
  EXPECT_EQ(record.Find("templates/tab\there.json"), nullptr);
  EXPECT_EQ(record.Find("templates/ok.json"), nullptr);
  EXPECT_FALSE(TemplateCheckRecord::Open(recordFile(), "two\nlines").keeps()) << "a key must be one line";
}

}  // namespace
}  // namespace tr
