#pragma once
// A GL test whose pictures are files it writes into a scratch folder that the resource loader searches.
// Each test starts with no texture bound and leaves the texture cache empty, so a picture written again
// under the same name is read again.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "org/brenlo/tavix/opengl/InternalTextureLoader.h"
#include "org/brenlo/tavix/opengl/TextureImpl.h"
#include "org/brenlo/tavix/util/FileSystemLocation.h"
#include "org/brenlo/tavix/util/ResourceLoader.h"
#include "support/GLTestEnvironment.h"
#include "support/TempDir.h"

namespace kxtest {

class PictureFolderTest : public ::testing::Test {
protected:
    explicit PictureFolderTest(const std::string& tag = "kx") : dir(tag) {}

    void SetUp() override {
        GLTestEnvironment::resetView();
        tavix::TextureImpl::bindNone();
        location = std::make_shared<tavix::FileSystemLocation>(dir.path());
        tavix::ResourceLoader::addResourceLocation(location);
    }
    void TearDown() override {
        tavix::ResourceLoader::removeResourceLocation(location);
        tavix::InternalTextureLoader::get().clear();
        tavix::TextureImpl::bindNone();
    }

    TempDir dir;
    std::shared_ptr<tavix::FileSystemLocation> location;
};

}  // namespace kxtest
