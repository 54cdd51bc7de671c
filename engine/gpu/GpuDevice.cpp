/*
 * Tracks the live devices and the current one in function-local statics, which are built on first
 * use and so are ready whenever a device is constructed. Constructors and destructors keep the
 * list exact, so the ForgetEverywhere calls reach only existing devices.
 */
#include "engine/gpu/GpuDevice.h"
#include "engine/gpu/CpuGpuDevice.h"
#include <algorithm>
#include <vector>

namespace engine {
namespace {

std::vector<GpuDevice*>& LiveDevices() {
    static std::vector<GpuDevice*> devices;
    return devices;
}

GpuDevice*& CurrentDevice() {
    static GpuDevice* current = nullptr;
    return current;
}

} // namespace

GpuDevice::GpuDevice() {
    LiveDevices().push_back(this);
}

GpuDevice::~GpuDevice() {
    std::erase(LiveDevices(), this);
    if (CurrentDevice() == this) CurrentDevice() = nullptr;
}

GpuDevice& GpuDevice::Cpu() {
    // The base constructor creates the device list before this object is complete, so at exit the
    // list is destroyed later and the destructor can still use it.
    static CpuGpuDevice cpu;
    return cpu;
}

GpuDevice& GpuDevice::Current() {
    return CurrentDevice() ? *CurrentDevice() : Cpu();
}

void GpuDevice::SetCurrent(GpuDevice* device) {
    CurrentDevice() = device;
}

void GpuDevice::ForgetEverywhere(const RenderTexture& target) {
    for (GpuDevice* device : LiveDevices())
        device->ForgetRenderTexture(target);
}

void GpuDevice::ForgetEverywhere(const Texture2D& texture) {
    for (GpuDevice* device : LiveDevices())
        device->ForgetTexture(texture);
}

} // namespace engine
