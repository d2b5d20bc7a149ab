// An opened bundle file (zip) whose entries can be read from any thread.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct zip;

namespace orbis
{

// How opening a bundle file went.
enum class BundleOpenStatus
{
    Ok,
    // No file at the path (or a folder).
    NotFound,
    // A file, but not a readable zip archive (junk, empty, truncated).
    Corrupt,
};

// Text form for log lines ("ok", "not found", "corrupt archive").
const char* BundleOpenStatusName(BundleOpenStatus status);

// The zip archive behind one asset bundle. Reads are serialised by a lock (the zip library is not
// safe for concurrent use of one archive), so the asset worker and the main thread may both read.
class BundleArchive final
{
public:
    // Opens the file; on failure status says why and error holds the zip library's words.
    static std::shared_ptr<BundleArchive> Open(const std::string& path, BundleOpenStatus& status, std::string& error);

    explicit BundleArchive(std::string path, zip* archive);
    ~BundleArchive();
    BundleArchive(const BundleArchive&) = delete;
    BundleArchive& operator=(const BundleArchive&) = delete;

    const std::string& GetPath() const { return m_Path; }
    // Entry names in archive order.
    const std::vector<std::string>& GetEntries() const { return m_Entries; }
    // The whole uncompressed content of an entry; none when the entry is missing, the archive was
    // closed, or its data is damaged (error then says why).
    std::optional<std::string> Read(const std::string& entry, std::string& error);
    // The same, refused before anything is inflated when the entry would inflate to more than maxBytes.
    std::optional<std::string> Read(const std::string& entry, std::string& error, std::size_t maxBytes);
    // Releases the file; later reads fail.
    void Close();
    bool IsOpen();

private:
    std::string m_Path;
    std::vector<std::string> m_Entries;
    std::mutex m_Mutex;
    zip* m_Archive;
};

} // namespace orbis
