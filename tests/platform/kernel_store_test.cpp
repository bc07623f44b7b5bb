// Files kept by a store (the browser's storage in the web build): the store's lock taken
// at each open and let go at each close whatever happens between, the stored bytes what an
// open finds, every change stored before the call that made it returns, and a store that
// refuses reading as a folder the program may not write in and writing as a full disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "api/windows_api.h"
#include "kernel/file_store.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;
using namespace kavro::platform;

namespace {

std::string readLocal(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A store in memory that works as the web one does: the local file made to hold the stored
// bytes at open, taken back at each change.
class MemoryStore final : public kernel::FileStore {
public:
    std::map<std::string, std::string> files; // by stored name
    std::set<std::string> held;               // names another page holds
    std::multiset<std::string> locks;         // names this program holds now
    bool refuseAll = false;
    bool refuseWrites = false;
    int stores = 0;

    DWORD open(const std::string& path, bool exclusive) override {
        EXPECT_TRUE(exclusive);
        if (held.count(path) || locks.count(path)) return ERROR_SHARING_VIOLATION;
        if (refuseAll) return ERROR_ACCESS_DENIED;
        locks.insert(path);
        std::error_code ignored;
        if (auto it = files.find(path); it != files.end()) std::ofstream(path, std::ios::binary) << it->second;
        else fs::remove(path, ignored);
        return ERROR_SUCCESS;
    }
    bool store(const std::string& path) override {
        EXPECT_TRUE(locks.count(path)) << "stored without its lock: " << path;
        ++stores;
        if (refuseWrites) return false;
        if (fs::exists(path)) files[path] = readLocal(path);
        else files.erase(path);
        return true;
    }
    void close(const std::string& path) override {
        auto it = locks.find(path);
        ASSERT_NE(it, locks.end()) << "closed without a lock: " << path;
        locks.erase(it);
    }
    void pause(DWORD) override {}
};

class StoredFiles : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::make_unique<support::TempFolder>("kavro-store");
        previous_ = fs::current_path();
        fs::current_path(folder_->path());
        name_ = kernel::storedName("KavroSco.dat");
        kernel::useFileStore(&store_);
    }
    void TearDown() override {
        kernel::useFileStore(nullptr);
        EXPECT_TRUE(store_.locks.empty()) << "a lock was never let go";
        fs::current_path(previous_);
        folder_.reset();
    }
    static HANDLE open() {
        return CreateFileA("KavroSco.dat", GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                           nullptr);
    }

    MemoryStore store_;
    std::string name_;
    std::unique_ptr<support::TempFolder> folder_;
    fs::path previous_;
};

TEST_F(StoredFiles, EveryChangeIsStoredBeforeTheCallReturnsAndAnOpenFindsTheStoredBytes) {
    HANDLE f = open();
    ASSERT_NE(f, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    ASSERT_TRUE(store_.files.count(name_)) << "a new file exists once it is stored";
    EXPECT_EQ(store_.files[name_], "");
    DWORD n = 0;
    ASSERT_TRUE(WriteFile(f, "score table", 11, &n, nullptr));
    EXPECT_EQ(store_.files[name_], "score table");
    SetFilePointer(f, 5, nullptr, FILE_BEGIN);
    ASSERT_TRUE(SetEndOfFile(f));
    EXPECT_EQ(store_.files[name_], "score");
    EXPECT_EQ(store_.locks.count(name_), 1u);
    CloseHandle(f);
    EXPECT_EQ(store_.locks.count(name_), 0u);

    // Another page stores other bytes meanwhile: the next open reads those.
    store_.files[name_] = "theirs";
    f = open();
    ASSERT_NE(f, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    char buffer[16] = {};
    ASSERT_TRUE(ReadFile(f, buffer, sizeof buffer, &n, nullptr));
    EXPECT_EQ(std::string(buffer, n), "theirs");
    CloseHandle(f);

    ASSERT_TRUE(DeleteFileA("KavroSco.dat"));
    EXPECT_FALSE(store_.files.count(name_)) << "a deleted file is gone from the store";
}

TEST_F(StoredFiles, AHeldNameIsASharingViolationAndEveryLockIsLetGo) {
    store_.held.insert(name_);
    EXPECT_EQ(open(), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    EXPECT_FALSE(DeleteFileA("KavroSco.dat"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    store_.held.clear();

    // A second open of this program's own is refused as another page's would be.
    HANDLE f = open();
    ASSERT_NE(f, INVALID_HANDLE_VALUE);
    EXPECT_EQ(open(), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    CloseHandle(f);

    // An open that fails after taking the lock lets it go: a new file where one is stored.
    EXPECT_EQ(CreateFileA("KavroSco.dat", GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                          nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
    EXPECT_TRUE(store_.locks.empty());
}

TEST_F(StoredFiles, RefusedStorageIsAFolderThatTakesNothingAndARefusedWriteAFullDisk) {
    store_.refuseAll = true;
    EXPECT_EQ(open(), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    store_.refuseAll = false;

    // A new file the store will not take is not left behind.
    store_.refuseWrites = true;
    EXPECT_EQ(open(), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_FALSE(fs::exists("KavroSco.dat"));
    EXPECT_FALSE(store_.files.count(name_));

    store_.files[name_] = "kept";
    HANDLE f = open();
    ASSERT_NE(f, INVALID_HANDLE_VALUE);
    DWORD n = 99;
    EXPECT_FALSE(WriteFile(f, "lost", 4, &n, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DISK_FULL));
    EXPECT_EQ(n, 0u) << "bytes the store refused are not reported written";
    EXPECT_EQ(store_.files[name_], "kept");
    CloseHandle(f);
}

} // namespace
