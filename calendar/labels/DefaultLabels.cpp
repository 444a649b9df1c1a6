#include "calendar/labels/DefaultLabels.h"

#include "datafile/dbfile/Vx5FirebirdDBFile.h"

namespace {

// The built-in label of type t has ID t + 1; the colours are those a new
// file gets.
TDefaultLabelInfos BuiltInLabelsOfNewFile()
{
    static_assert(std::tuple_size_v<TDefaultLabelInfos> == TVx5FirebirdDBFile::BuiltInLabelCount);
    TDefaultLabelInfos labels;
    for (int type = 0; type < TVx5FirebirdDBFile::BuiltInLabelCount; ++type)
        labels[type] = TDefaultLabelInfo{type + 1, TVx5FirebirdDBFile::LabelColor(type)};
    return labels;
}

} // namespace

const TDefaultLabelInfos &DefaultEventLabels()
{
    static const TDefaultLabelInfos labels = BuiltInLabelsOfNewFile();
    return labels;
}

const TDefaultLabelInfos &DefaultTaskLabels()
{
    static const TDefaultLabelInfos labels = BuiltInLabelsOfNewFile();
    return labels;
}
