/*
 * Reads and writes JSON whose top level is an array, by handing the whole vector to the record
 * reader and writer.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/json_record.h"

// Bare JSON arrays of records.
namespace orvale::inline AppExtensions::JsonHelper {

template <class T>
Result<std::vector<T>> FromJson(std::string_view json) {
    return ReadRecord<std::vector<T>>(json);
}

template <class T>
std::string ToJson(const std::vector<T>& collection) {
    return WriteRecord(collection);
}

}  // namespace orvale::inline AppExtensions::JsonHelper
