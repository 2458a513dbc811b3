#include "fieldwork/field_segment.hpp"

#include "engine/core/components.hpp"
#include "engine/core/fields.hpp"
#include "objectives/level_complete_manager.hpp"

namespace fieldwork {

void countAndClose(engine::GameObject& segment, const char* cls) {
    ++LevelCompleteManager::i;
    auto* volume = segment.get<engine::BoxCollider>();
    if (!volume)
        throw engine::GameError(std::string(cls) + ": the segment '" + segment.path() +
                                "' has no BoxCollider of its own");
    volume->setEnabled(false);
}

} // namespace fieldwork
