#include "platform/mime_types.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

namespace velatrix {
namespace {

// Keys of the test's own under HKEY_CLASSES_ROOT (wine's is the machine's classes alone, not merged
// with the user's), removed again after each test. The tests run side by side in processes of their
// own, and no two of them write the same key.
class RegistryContentType : public ::testing::Test {
 protected:
  void TearDown() override {
    for (const std::wstring& name : written_) {
      RegDeleteTreeW(HKEY_CLASSES_ROOT, name.c_str());
    }
  }

  // A key below the classes, with a "Content Type" of `kind` holding `bytes` unless
  // `kind` is REG_NONE.
  void Write(const std::wstring& path, DWORD kind, const void* bytes, std::size_t size) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    if (kind != REG_NONE) {
      EXPECT_EQ(RegSetValueExW(key, L"Content Type", 0, kind, static_cast<const BYTE*>(bytes),
                               static_cast<DWORD>(size)),
                ERROR_SUCCESS);
    }
    RegCloseKey(key);
    written_.push_back(path.substr(0, path.find(L'\\')));
  }
  void WriteText(const std::wstring& path, const std::wstring& text, DWORD kind = REG_SZ) {
    Write(path, kind, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
  }

 private:
  std::vector<std::wstring> written_;
};

TEST_F(RegistryContentType, IsReadAsStoredUpToItsFirstNul) {
  WriteText(L".velatrixtest", L"text/x-velatrix");
  EXPECT_EQ(ContentTypeForExtension(".velatrixtest"), "text/x-velatrix");
  EXPECT_EQ(ContentTypeForExtension(".VelatrixTest"), "text/x-velatrix");
  // Expandable text is taken as stored, nothing expanded.
  WriteText(L".velatrixtest", L"text/%USERNAME%", REG_EXPAND_SZ);
  EXPECT_EQ(ContentTypeForExtension(".velatrixtest"), "text/%USERNAME%");
  const std::wstring withNul(L"text/a\0junk", 11);
  Write(L".velatrixtest", REG_SZ, withNul.data(), withNul.size() * sizeof(wchar_t));
  EXPECT_EQ(ContentTypeForExtension(".velatrixtest"), "text/a");
  // Stored without an end: all of it, an odd last byte left out.
  const std::wstring noNul = L"text/b";
  Write(L".velatrixnonul", REG_SZ, noNul.data(), noNul.size() * sizeof(wchar_t) + 1);
  EXPECT_EQ(ContentTypeForExtension(".velatrixnonul"), "text/b");
}

TEST_F(RegistryContentType, NoneGivesTheBuiltInTableOrNothing) {
  Write(L".velatrixnone", REG_NONE, nullptr, 0);
  const DWORD number = 7;
  Write(L".velatrixdword", REG_DWORD, &number, sizeof number);
  WriteText(L".velatrixempty", L"");
  const unsigned char raw[] = {0x74, 0x00, 0xFF};
  Write(L".velatrixraw", REG_BINARY, raw, sizeof raw);
  // Longer than any type, or not one a header can carry.
  WriteText(L".velatrixhuge", std::wstring(1 << 20, L'x'));
  WriteText(L".velatrixbroken", L"text/html\r\nSet-Cookie: a=b");
  for (const char* extension : {".velatrixnone", ".velatrixdword", ".velatrixempty", ".velatrixraw",
                                ".velatrixhuge", ".velatrixbroken", ".velatrixmissing"}) {
    EXPECT_EQ(ContentTypeForExtension(extension), std::nullopt) << extension;
  }
  // Where the registry gives none, the types every page needs are still there.
  Write(L".velatrixnone", REG_NONE, nullptr, 0);
  EXPECT_EQ(ContentTypeForExtension(".wasm").value_or(""), "application/wasm");
}

TEST_F(RegistryContentType, AnExtensionNamesItsOwnKeyAlone) {
  WriteText(L".velatrixown\\inner", L"text/x-inner");
  WriteText(L".velatrixown", L"text/x-velatrix");
  for (const char* extension : {".velatrixown\\inner", ".velatrixown\\", ".velatrixown/inner",
                                "..\\.velatrixown", "velatrixown", ".", ""}) {
    EXPECT_EQ(ContentTypeForExtension(extension), std::nullopt) << extension;
  }
  EXPECT_EQ(ContentTypeForExtension(std::string_view(".velatrixown\0x", 14)), std::nullopt);
  EXPECT_EQ(ContentTypeForExtension(std::string(300, 'x').insert(0, ".")), std::nullopt);
}

}  // namespace
}  // namespace velatrix
