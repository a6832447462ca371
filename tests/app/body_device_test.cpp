#include "app/body_device.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

#include "scheme/local_file_response.h"

namespace velatrix {
namespace {

namespace fs = std::filesystem;

// The device over the body of the answer for a ten-byte file, as the engine gets it.
class BodyDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    std::ofstream(file_, std::ios::binary) << "0123456789";
  }

  std::unique_ptr<BodyDevice> Open(qint64 skip) {
    LocalFileResponse response =
        ServeLocalUrl(u"local1://c/ten.txt", DriveMap::Parse("c=" + folder_.path().toStdString()));
    return std::make_unique<BodyDevice>(std::move(response.body), skip, nullptr);
  }

  QTemporaryDir folder_;
  fs::path file_ = fs::path(folder_.path().toStdString()) / "ten.txt";
};

TEST_F(BodyDeviceTest, ReadsFromWhereTheEngineSeeks) {
  const auto device = Open(0);
  EXPECT_EQ(device->size(), 10);
  ASSERT_TRUE(device->seek(4));
  EXPECT_EQ(device->readAll(), "456789");
  EXPECT_TRUE(device->atEnd());
}

TEST_F(BodyDeviceTest, ASkipMovesTheStartForSuffixRanges) {
  const auto device = Open(7);
  EXPECT_EQ(device->size(), 10);
  EXPECT_EQ(device->read(3), "789");
}

TEST_F(BodyDeviceTest, AFileCutShortFailsTheReadInsteadOfEndingSilently) {
  const auto device = Open(0);
  fs::resize_file(file_, 4);
  char buffer[16];
  EXPECT_EQ(device->read(buffer, sizeof buffer), 4);
  EXPECT_FALSE(device->atEnd());
  EXPECT_EQ(device->read(buffer, sizeof buffer), -1);
}

}  // namespace
}  // namespace velatrix
