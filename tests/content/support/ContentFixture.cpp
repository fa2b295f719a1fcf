/*
 * Gives a test a disposable copy of the minimal content folder, deleted again by the destructor.
 * Edit parses one file, changes one value and passes the result to Write, while Copy works on the
 * files directly. The name alone decides the folder, so fixtures alive at the same time need
 * different names.
 */
#include "content/support/ContentFixture.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace turf::testing {

ContentFixture::ContentFixture(const std::string& name)
    : m_folder(std::filesystem::path(TURF_BINARY_DIR) / "test_content" / name) {
    // Clears what an interrupted run may have left, so no stale file mixes with the copy.
    std::filesystem::remove_all(m_folder);
    std::filesystem::create_directories(m_folder.parent_path());
    std::filesystem::copy(MinimalContentFolder(), m_folder, std::filesystem::copy_options::recursive);
}

ContentFixture::~ContentFixture() {
    // The error code overload keeps a failed removal from throwing out of a destructor.
    std::error_code error;
    std::filesystem::remove_all(m_folder, error);
}

void ContentFixture::Edit(const std::string& file, const std::string& pointer,
                          std::optional<nlohmann::json> value) const {
    const auto path = m_folder / file;
    std::ifstream in(path);
    if (!in) {
        throw std::runtime_error("no fixture file " + path.string());
    }
    std::stringstream text;
    text << in.rdbuf();
    // The last flag accepts comments; the ordered type keeps the authored key order.
    auto root = nlohmann::ordered_json::parse(text.str(), nullptr, true, true);
    const nlohmann::ordered_json::json_pointer at(pointer);
    if (value) {
        root[at] = *value;
    } else {
        // Arrays erase by position, objects by key: "/scenes/2" removes begin() + 2.
        root[at.parent_pointer()].erase(root[at.parent_pointer()].is_array()
                                            ? root[at.parent_pointer()].begin() + std::stoi(at.back())
                                            : root[at.parent_pointer()].find(at.back()));
    }
    Write(file, root.dump(1));
}

void ContentFixture::Write(const std::string& file, const std::string& text) const {
    std::filesystem::create_directories((m_folder / file).parent_path());
    std::ofstream out(m_folder / file, std::ios::trunc);
    out << text;
}

void ContentFixture::Copy(const std::string& from, const std::string& to) const {
    std::filesystem::copy_file(m_folder / from, m_folder / to,
                               std::filesystem::copy_options::overwrite_existing);
}

} // namespace turf::testing
