// Bundle opening: the bytes as a bundle file (zip), opened and every entry read.
#include "engine/assets/BundleArchive.h"
#include "fuzz/FuzzEnvironment.h"
#include "fuzz/FuzzTargets.h"

namespace vorta::fuzz
{

int FuzzBundle(const uint8_t* data, size_t size)
{
    const std::string path = FuzzEnvironment::Get().WriteInput("fuzz.bundle", data, size);
    orbis::BundleOpenStatus status = orbis::BundleOpenStatus::Ok;
    std::string error;
    std::shared_ptr<orbis::BundleArchive> archive = orbis::BundleArchive::Open(path, status, error);
    if (!archive)
    {
        return 0;
    }
    for (const std::string& entry : archive->GetEntries())
    {
        archive->Read(entry, error);
    }
    archive->Read("missing", error);
    archive->Close();
    return 0;
}

} // namespace vorta::fuzz
