/*
 * Makes one virtual camera at a time win by raising its priority, and gives the others their own
 * back. The first frame looks up the cameras and notes their priorities; later frames just pick
 * the heaviest clip and write priorities. The shots list runs parallel to the track's clips, so
 * one index serves both.
 */
#include "platform/timeline/CameraShotTrack.hpp"

#include "platform/log/Log.hpp"
#include "platform/object/World.hpp"
#include "platform/reflect/TypeInfo.hpp"
#include "platform/timeline/PlayableDirector.hpp"
#include "platform/timeline/TrackRegistry.hpp"

namespace platform {

void CameraShotClip::Describe(TypeInfo<CameraShotClip>& t) {
    t.Field("Camera", &CameraShotClip::Camera);
}

void CameraShotSettings::Describe(TypeInfo<CameraShotSettings>& t) {
    t.Field("ShotPriority", &CameraShotSettings::ShotPriority);
}

CameraShotMixer::CameraShotMixer(const TrackAsset& track) {
    const CameraShotSettings* s = TrackSettings<CameraShotSettings>(track);
    shotPriority = s ? s->ShotPriority : 100;
}

VirtualCamera* CameraShotMixer::ShotOf(std::size_t clip) const {
    return clip < shots.size() ? shots[clip].Camera.Get() : nullptr;
}

void CameraShotMixer::ProcessFrame(const MixFrame& frame) {
    // Looked up once, and before a priority is raised: doing it again later would note the raised
    // value as the camera's own. A missing camera is thus logged once per clip.
    if (!resolved) {
        resolved = true;
        shots.resize(frame.Weights.size());
        Transform& root = frame.Director.transform();
        for (std::size_t i = 0; i < shots.size(); ++i) {
            const CameraShotClip* clip = ClipData<CameraShotClip>(frame, i);
            // A clip without data keeps its empty slot, so the indices still match the weights.
            if (!clip) continue;
            // Shots are often inactive until the cutscene switches its cameras on, so the
            // path is looked up in the hierarchy rather than among active objects.
            Transform* at = root.Find(clip->Camera);
            GameObject* go = at ? &at->gameObject() : root.gameObject().world().Find(clip->Camera);
            VirtualCamera* cam = go ? go->GetComponent<VirtualCamera>() : nullptr;
            if (!cam)
                LogError("TIMELINE: track '" + frame.Track.Name + "' of '" +
                         frame.Director.gameObject().Name() + "': no virtual camera at '" + clip->Camera +
                         "'");
            shots[i] = {Ref<VirtualCamera>(cam), cam ? cam->Priority : 0};
        }
    }
    // One past the end means no shot is live, as in a gap between clips.
    std::size_t best = shots.size();
    float bestWeight = 0.0f;
    // The strict comparison gives a tie to the earlier clip and shuts out weight 0.
    for (std::size_t i = 0; i < frame.Weights.size(); ++i)
        if (frame.Weights[i] > bestWeight && shots[i].Camera) {
            best = i;
            bestWeight = frame.Weights[i];
        }
    // If clips 0 and 2 share a camera and 0 is live, this loop raises it at 0 and lowers it again
    // at 2, hence the extra write below.
    for (std::size_t i = 0; i < shots.size(); ++i)
        if (VirtualCamera* cam = shots[i].Camera.Get())
            cam->Priority = i == best ? shotPriority : shots[i].OwnPriority;
    // Two clips naming the same camera: the live one keeps the shot priority.
    if (best < shots.size()) shots[best].Camera->Priority = shotPriority;
}

void CameraShotMixer::OnPlaybackStop(GameObject*) {
    for (const Shot& s : shots)
        if (VirtualCamera* cam = s.Camera.Get()) cam->Priority = s.OwnPriority;
}

} // namespace platform
