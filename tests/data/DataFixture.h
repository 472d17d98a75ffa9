// A fresh persistent-data folder and an empty save store for each test, plus file helpers.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/platform/Log.h"
#include "game/data/FileManager.h"
#include "game/data/FileUtils.h"
#include "game/data/GameDataManager.h"

// Gives each test its own folder on disk and a store with nothing loaded, so that no test sees
// another's files, settings or log entries. SetUp makes the folder, points the save code at it and
// then resets the store; TearDown undoes this. Derived fixtures that install hooks or load data
// must do so after this SetUp.
class DataFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process ID, suite and test name together keep tests that run side by side apart.
        // Anything left there by an earlier run is removed first.
        m_Dir = std::filesystem::temp_directory_path() / ("keyhole-data-" + std::to_string(::getpid()) + "-" +
                                                          info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(m_Dir);
        std::filesystem::create_directories(m_Dir);
        FileUtils::SetPersistentDataPath(m_Dir.string());
        ResetStore();
        engine::Log::SetEcho(false);
        engine::Log::Clear();
    }
    void TearDown() override {
        ResetStore();
        FileUtils::SetPersistentDataPath("");
        std::filesystem::remove_all(m_Dir);
    }
    // Runs before and after each test. The hooks are static and often capture a test's locals or
    // the fixture, so one left set would outlive what it refers to.
    static void ResetStore() {
        GameDataManager::ResetAll();
        GameDataManager::TableReader = nullptr;
        GameDataManager::SpriteLoader = nullptr;
        GameDataManager::FloatingTextShower = nullptr;
        GameDataManager::HintAndSkipTablesLoader = nullptr;
        FileManager::FailBeforeRename = nullptr;
    }

    std::string PathOf(const std::string& name) const { return (m_Dir / name).string(); }
    bool Exists(const std::string& name) const { return std::filesystem::exists(m_Dir / name); }
    // A missing file also reads as "", so use Exists to tell it from an empty one.
    std::string Bytes(const std::string& name) const {
        std::ifstream in(m_Dir / name, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    void PutBytes(const std::string& name, const std::string& bytes) const {
        std::ofstream out(m_Dir / name, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    // Puts the UTF-8 byte order mark in front, as the store does when it writes.
    static std::string Bom(const std::string& json) { return "\xEF\xBB\xBF" + json; }

    std::filesystem::path m_Dir;
};
