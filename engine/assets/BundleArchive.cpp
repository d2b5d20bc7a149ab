/*
 * Opens a zip file, lists its entries once, and then hands out whole entries as byte strings. Open
 * rejects missing, empty or inconsistent files before an object exists. One mutex covers the zip
 * handle, so a Close from another thread waits for a running Read, and later reads fail with an
 * error. The path and entry list are filled at construction and stay readable after Close.
 */
#include "engine/assets/BundleArchive.h"

#include <filesystem>
#include <limits>

#include <zip.h>

namespace orbis
{

const char* BundleOpenStatusName(BundleOpenStatus status)
{
    switch (status)
    {
    case BundleOpenStatus::Ok:
        return "ok";
    case BundleOpenStatus::NotFound:
        return "not found";
    case BundleOpenStatus::Corrupt:
        return "corrupt archive";
    }
    return "unknown";
}

std::shared_ptr<BundleArchive> BundleArchive::Open(const std::string& path, BundleOpenStatus& status, std::string& error)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
    {
        status = BundleOpenStatus::NotFound;
        error = "no bundle file";
        return nullptr;
    }
    // An empty file is no archive, even where the zip library would read it as one with no entries.
    if (std::filesystem::file_size(path, ec) == 0 || ec)
    {
        status = BundleOpenStatus::Corrupt;
        error = "the file is empty";
        return nullptr;
    }
    int code = 0;
    zip* archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (archive == nullptr)
    {
        // There is no archive to ask after a failed open, so the message is built from the code.
        // It is copied into error before zip_error_fini releases its storage.
        zip_error_t zipError;
        zip_error_init_with_code(&zipError, code);
        error = zip_error_strerror(&zipError);
        zip_error_fini(&zipError);
        status = BundleOpenStatus::Corrupt;
        return nullptr;
    }
    status = BundleOpenStatus::Ok;
    error.clear();
    return std::make_shared<BundleArchive>(path, archive);
}

// Takes over the handle, which Close releases. No lock is needed while the entries are listed, as
// no other thread has the object yet.
BundleArchive::BundleArchive(std::string path, zip* archive) : m_Path(std::move(path)), m_Archive(archive)
{
    zip_int64_t count = zip_get_num_entries(m_Archive, 0);
    for (zip_int64_t i = 0; i < count; ++i)
    {
        const char* name = zip_get_name(m_Archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        // Folder entries end in a slash: "art/" is skipped, "art/Coin.png" kept. Positions in
        // m_Entries can therefore differ from zip indices.
        if (name != nullptr && name[0] != '\0' && std::string(name).back() != '/')
        {
            m_Entries.emplace_back(name);
        }
    }
}

BundleArchive::~BundleArchive() { Close(); }

void BundleArchive::Close()
{
    std::lock_guard lock(m_Mutex);
    if (m_Archive != nullptr)
    {
        // Discarding frees the handle without writing to the file; the null then makes a second
        // Close, such as the destructor's, do nothing.
        zip_discard(m_Archive);
        m_Archive = nullptr;
    }
}

bool BundleArchive::IsOpen()
{
    std::lock_guard lock(m_Mutex);
    return m_Archive != nullptr;
}

std::optional<std::string> BundleArchive::Read(const std::string& entry, std::string& error)
{
    return Read(entry, error, std::numeric_limits<std::size_t>::max());
}

std::optional<std::string> BundleArchive::Read(const std::string& entry, std::string& error, std::size_t maxBytes)
{
    std::lock_guard lock(m_Mutex);
    if (m_Archive == nullptr)
    {
        error = "the bundle was unloaded";
        return std::nullopt;
    }
    zip_stat_t info;
    zip_stat_init(&info);
    if (zip_stat(m_Archive, entry.c_str(), 0, &info) != 0 || (info.valid & ZIP_STAT_SIZE) == 0)
    {
        error = "no entry '" + entry + "'";
        return std::nullopt;
    }
    // The limit is inclusive: with maxBytes 10, an entry of 10 bytes is read and one of 11
    // refused.
    if (info.size > maxBytes)
    {
        error = "entry '" + entry + "' would inflate to " + std::to_string(info.size) + " bytes, more than the " +
                std::to_string(maxBytes) + " allowed";
        return std::nullopt;
    }
    zip_file_t* file = zip_fopen_index(m_Archive, info.index, 0);
    if (file == nullptr)
    {
        error = "entry '" + entry + "' cannot be opened: " + zip_strerror(m_Archive);
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(info.size), '\0');
    zip_int64_t read = bytes.empty() ? 0 : zip_fread(file, bytes.data(), info.size);
    // Reading past the end makes the library check the entry's checksum.
    char probe = 0;
    zip_int64_t extra = zip_fread(file, &probe, 1);
    // A 100-byte entry must give 100, then 0 from the probe; 1 means more data than stated, -1 a
    // failed read or checksum.
    bool damaged = read != static_cast<zip_int64_t>(info.size) || extra != 0;
    if (damaged)
    {
        // The error text belongs to the open entry, so it must be copied before zip_fclose.
        error = "entry '" + entry + "' is damaged: " + zip_file_strerror(file);
    }
    zip_fclose(file);
    if (damaged)
    {
        return std::nullopt;
    }
    return bytes;
}

} // namespace orbis
