// A fresh folder for one test, removed afterwards; optionally installed as the persistent data folder.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/platform/Platform.h"
#include "engine/platform/StoredSettings.h"

namespace orbis::platformtest
{

class TempFolder final
{
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "orbis-test-XXXXXX").string();
        char* made = ::mkdtemp(pattern.data());
        m_Path = made != nullptr ? std::string(made) : pattern;
    }
    ~TempFolder()
    {
        std::error_code error;
        std::filesystem::remove_all(m_Path, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return m_Path; }
    std::string File(const std::string& name) const { return m_Path + "/" + name; }

    // Writes a file below the folder (creating its folders), plainly, for test set-up.
    void Write(const std::string& name, const std::string& content) const
    {
        std::filesystem::path path = File(name);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary);
        out << content;
    }

    // Reads a file below the folder plainly; empty when missing.
    std::string Read(const std::string& name) const
    {
        std::ifstream in(File(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::string m_Path;
};

// A fresh persistent data folder for one test; the settings in memory start from it.
class DataFolderScope final
{
public:
    DataFolderScope()
    {
        Platform::SetDataPath(m_Folder.Path());
        StoredSettings::Unload();
    }
    ~DataFolderScope()
    {
        StoredSettings::Unload();
        Platform::SetDataPath("");
    }
    DataFolderScope(const DataFolderScope&) = delete;
    DataFolderScope& operator=(const DataFolderScope&) = delete;

    const TempFolder& Folder() const { return m_Folder; }

private:
    TempFolder m_Folder;
};

// Sets or clears an environment variable for one scope and restores it afterwards.
class EnvScope final
{
public:
    EnvScope(const char* name, const char* value) : m_Name(name)
    {
        const char* old = std::getenv(name);
        m_HadOld = old != nullptr;
        if (m_HadOld)
        {
            m_Old = old;
        }
        if (value != nullptr)
        {
            setenv(name, value, 1);
        }
        else
        {
            unsetenv(name);
        }
    }
    ~EnvScope()
    {
        if (m_HadOld)
        {
            setenv(m_Name.c_str(), m_Old.c_str(), 1);
        }
        else
        {
            unsetenv(m_Name.c_str());
        }
    }
    EnvScope(const EnvScope&) = delete;
    EnvScope& operator=(const EnvScope&) = delete;

private:
    std::string m_Name;
    std::string m_Old;
    bool m_HadOld = false;
};

} // namespace orbis::platformtest
