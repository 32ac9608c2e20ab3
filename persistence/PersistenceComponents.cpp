/*
 * Binds the name "CrossSceneScript" to its component class and exposes just the two file names,
 * keeping the volume switches out of template data.
 */
#include "persistence/PersistenceComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "persistence/CrossSceneScript.h"

namespace tumblewick {

void RegisterPersistenceComponents(engine::ComponentRegistry& registry) {
    registry.Register<CrossSceneScript>("CrossSceneScript")
        .Field("loadMetaName", &CrossSceneScript::loadMetaName)
        .Field("saveMetaName", &CrossSceneScript::saveMetaName);
}

}  // namespace tumblewick
