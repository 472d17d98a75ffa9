// Twins of the two save-file wrappers under one name: Serialization<T> is the list form,
// Serialization<TKey, TValue> the dictionary form. Same fields, same JSON, same operations;
// files written by either read back with either.
#pragma once

#include "game/data/SerializationDictionary.h"
#include "game/data/SerializationList.h"

template <class... Ts>
class Serialization;

template <class T>
class Serialization<T> : public SerializationList<T> {
public:
    using SerializationList<T>::SerializationList;
};

template <class TKey, class TValue>
class Serialization<TKey, TValue> : public SerializationDictionary<TKey, TValue> {
public:
    using SerializationDictionary<TKey, TValue>::SerializationDictionary;
};
