// A fixture that starts and ends every test with an empty scene, and helpers
// to write scene files and describe entity trees.
#pragma once
#include <string>

#include <gtest/gtest.h>

#include "TestComponents.h"

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

// Writes `text` to a fresh file under /tmp and returns its path.
std::string WriteTempFile(const std::string& text);

// One line per entity, depth-first: indentation, name, ID, flags, local
// position/rotation/scale, world position, component class names.
std::string DescribeScene();

// The registry as "id -> path of the entity" lines, sorted by ID.
std::string DescribeRegistry();
