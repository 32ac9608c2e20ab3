#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/render/Color.h"
#include "persistence/PieceData.h"

namespace tumblewick {

/// The registry of placed pieces: one record per piece on the field, in the order the pieces
/// were added and keyed by their unique object names, from which the save text's piece records
/// are written. It also counts the dispensers and starter slides among them.
class PieceRegistry {
public:
    /// The kinds of piece the registry keeps a count of.
    enum class Counted { Other, Dispenser, StarterSlide };
    /// Tells the counted kind of a placed piece from its object name.
    using Classifier = std::function<Counted(std::string_view name)>;
    /// Told true after every added record, false when the last record has gone.
    using FieldListener = std::function<void(bool piecesOnField)>;

    /// One record per placed piece, in the order the pieces were added; keyed by Name.
    std::vector<PieceData> pieceData;
    /// The records read from a save text while the field is rebuilt; empty otherwise.
    std::vector<PieceData> savedPieceData;
    /// Placed marble dispensers.
    int numSpawners = 0;
    /// Placed starter slides.
    int numFirstPiece = 0;

    /// Sets how names are told apart for the counts; without one nothing is counted.
    void SetClassifier(Classifier classify) { classify_ = std::move(classify); }
    /// Sets who hears whether anything lies on the field.
    void SetFieldListener(FieldListener listener) { onField_ = std::move(listener); }

    /// Records a new or recreated piece; colours are kept to 2 decimals with alpha 1, so a
    /// colour reads back as it was saved.
    void AddPiece(const std::string& name, engine::Vec3 position, engine::Vec3 scale, int up1,
                  int up2, int up3, bool spawnRNG, engine::Color mainCol, engine::Color highCol,
                  engine::Color shdCol);
    /// Drops the record of a deleted piece. The counts follow the name even when it has no
    /// record: the rebuild of a save empties the records before it clears the field.
    void RemovePiece(const std::string& name);
    /// A piece moved or flipped: stores x and y (z 0) and the scale. Unknown names do nothing.
    void PieceChanged(const std::string& name, engine::Vec3 pos, engine::Vec3 scale);
    /// A piece was recoloured; stored unrounded. Unknown names do nothing.
    void PieceChanged(const std::string& name, engine::Color mainCol, engine::Color highCol,
                      engine::Color shdCol);
    /// A piece's settings changed (dispenser levels, wheel motor). Unknown names do nothing.
    void PieceChanged(const std::string& name, int upgrade1, int upgrade2, int upgrade3,
                      bool spawnRNG);
    /// Sets both counts to 0 (a rebuild, once the field is cleared).
    void ClearCounts() {
        numSpawners = 0;
        numFirstPiece = 0;
    }
    /// The names of all records, in registry order.
    std::vector<std::string> GetPieceNames() const;
    /// Number of records.
    int GetPieceDataCount() const { return static_cast<int>(pieceData.size()); }

private:
    PieceData* Find(const std::string& name);
    int* CountOf(std::string_view name);

    Classifier classify_;
    FieldListener onField_;
};

}  // namespace tumblewick
