#pragma once
// The game record as an object graph of the save file's format: the eight classes with
// their members in order, and the conversions both ways.

#include "platform/nrbf/Graph.hpp"
#include "progress/GameData.hpp"

#include <cstddef>
#include <string>

// The library record's text: the name of the code module the record classes live in.
inline constexpr const char* SaveLibraryName =
    "SaveModel, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

const platform::nrbf::Schema& GameDataSchema();

platform::nrbf::Graph ToGraph(const GameData& data);

// A graph the reader accepted can still hold nulls where the game needs a record or an
// array; those are refused with `why` and the offset of the record that holds the null.
bool FromGraph(const platform::nrbf::Graph& graph, GameData& data, std::string& why, std::size_t& offset);
