// piecegen: writes the piece templates into content/Pieces and the display meshes into
// content/Meshes. Run it after changing a shape and commit what it writes.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "pieces/Catalogue.h"
#include "tools/piecegen/JsonWriter.h"
#include "tools/piecegen/PieceLook.h"
#include "tools/piecegen/Pieces.h"

namespace {

bool Write(const std::filesystem::path& file, const piecegen::Json& json) {
    std::ofstream out(file, std::ios::binary);
    out << piecegen::WriteJson(json);
    if (!out) std::cerr << "piecegen: cannot write " << file << "\n";
    return static_cast<bool>(out);
}

// The display mesh a piece template's root shows.
piecegen::Json RootMesh(const piecegen::Json& piece) {
    for (const auto& component : piece["components"])
        if (component["type"] == "MeshRenderer") return component["mesh"];
    return nullptr;
}

piecegen::Json LibraryEntry(const std::string& name, piecegen::Json mesh) {
    return {{"name", name},
            {"components", piecegen::Json::array({piecegen::MeshRendererComponent(mesh)})}};
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path content = argc > 1 ? argv[1] : PIECEGEN_DEFAULT_CONTENT_DIR;
    std::filesystem::create_directories(content / "Pieces");
    std::filesystem::create_directories(content / "Meshes");
    bool ok = true;
    // The shop's pictures are drawn from this library, one child per catalogue name.
    piecegen::Json library = piecegen::Json::array();
    for (const auto& page : {tumblewick::BasePage(), tumblewick::FunPage()}) {
        for (const auto& entry : page) {
            const std::string name = tumblewick::TemplateName(entry);
            const piecegen::Json piece = piecegen::BuildPiece(entry.code, name);
            if (piece.is_null()) {
                std::cerr << "piecegen: no shape for " << name << "\n";
                ok = false;
                continue;
            }
            ok = Write(content / "Pieces" / (name + ".json"), piece) && ok;
            library.push_back(LibraryEntry(std::string(entry.name), RootMesh(piece)));
        }
    }
    library.push_back(LibraryEntry("Wheel2x2", piecegen::WheelMesh(1)));
    ok = Write(content / "Meshes" / "QuorlMeshes.json",
               {{"name", "QuorlMeshes"}, {"children", library}}) &&
         ok;
    return ok ? 0 : 1;
}
