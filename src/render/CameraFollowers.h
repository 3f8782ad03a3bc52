// The windows that follow a camera. More than one window may follow the same
// camera, and each is told (ICameraTarget::ForgetCamera) when the camera
// goes, not only the one it renders into.
#pragma once
#include <cstddef>

class CameraComponent;
class ICameraTarget;

void AddCameraFollower(const CameraComponent* camera, ICameraTarget* follower);
void RemoveCameraFollower(const CameraComponent* camera, ICameraTarget* follower);
size_t CameraFollowerCount(const CameraComponent* camera);
