#pragma once
#include "../engine/gpu/GpuTestSupport.h"
#include "RenderTestSupport.h"
#include "engine/gpu/GpuDevice.h"
#include <memory>
#include <utility>

namespace rendertest {

// A render test that compares the GL device with the CPU device: `gl` is the window's device, and
// each test ends with it current, no target active and the temporaries freed.
class GlDeviceTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        if (IsSkipped()) return;
        gl = &engine::GpuDevice::Current();
        ASSERT_STREQ(gl->name(), "gl");
    }
    void TearDown() override {
        if (gl) engine::GpuDevice::SetCurrent(gl);
        engine::RenderTexture::SetActive(nullptr);
        engine::RenderTexture::ReleaseUnusedTemporaries();
        engine::Graphics::ResetPixelMatrix();
        RenderTest::TearDown();
    }

    // The pictures `make` gives on the CPU device and on GL.
    template <class Make> auto OnBoth(Make make) {
        engine::GpuDevice::SetCurrent(&engine::GpuDevice::Cpu());
        auto cpu = make();
        engine::GpuDevice::SetCurrent(gl);
        auto onGl = make();
        return std::pair{std::move(cpu), std::move(onGl)};
    }

    engine::GpuDevice* gl = nullptr;
};

} // namespace rendertest
