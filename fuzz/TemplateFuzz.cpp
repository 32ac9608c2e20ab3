// A piece template or scene file, read with the game's own component types.
#include "app/GameComponents.h"
#include "engine/resources/TemplateParser.h"
#include "fuzz/FuzzTarget.h"

TW_FUZZ_TARGET(template) {
    static const engine::ComponentRegistry& registry = tumblewick::GameComponentRegistry();
    const engine::TemplateSource source{"Pieces/Fuzz", "content/Pieces/Fuzz.json"};
    // A scene file is an array of object trees, a template one tree.
    if (input.find_first_not_of(" \t\r\n") != std::string_view::npos &&
        input[input.find_first_not_of(" \t\r\n")] == '[')
        (void)engine::ParseScene(input, source, registry);
    else
        (void)engine::ParseTemplate(input, source, registry);
}
