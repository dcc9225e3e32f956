/*
 * Turns the scene's Box2D bodies into a flat list of line segments. It walks each enabled body and
 * its fixtures, breaks every shape into lines in the body's frame and moves them to world space as
 * they are stored. Each segment also records whether its fixture is a sensor and what type its
 * body is. Box2D's own lists are read directly, so pending transform changes have to be synced
 * first.
 */
#include "platform/physics/PhysicsDebugDraw.h"

#include <cmath>

#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/scene/Scene.h"

namespace ms {

void PhysicsDebugDraw::Collect(Scene& scene, std::vector<Segment>& out) {
    out.clear();
    PhysicsWorld2D* world = scene.FindService<PhysicsWorld2D>();
    if (!world) return;
    // Without this, objects moved since the last sync would be drawn at their old place.
    world->SyncTransforms();
    for (b2Body* body = world->box2d().GetBodyList(); body; body = body->GetNext()) {
        if (!body->IsEnabled()) continue;
        const Body kind = body->GetType() == b2_dynamicBody     ? Body::Dynamic
                          : body->GetType() == b2_kinematicBody ? Body::Kinematic
                                                                : Body::Static;
        const b2Transform& xf = body->GetTransform();
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            // Shape vertices are relative to the body, so both ends go through its transform.
            auto line = [&](b2Vec2 a, b2Vec2 b) {
                out.push_back({FromB2(b2Mul(xf, a)), FromB2(b2Mul(xf, b)), f->IsSensor(), kind});
            };
            const b2Shape* s = f->GetShape();
            switch (s->GetType()) {
                case b2Shape::e_circle: {
                    const auto* c = static_cast<const b2CircleShape*>(s);
                    b2Vec2 prev = c->m_p + b2Vec2(c->m_radius, 0);
                    for (int i = 1; i <= kCircleSegments; ++i) {
                        // Step 4 of 16 is a quarter turn, the top of the circle; step 16 comes
                        // back to the start and closes it.
                        const float a = 6.2831853f * static_cast<float>(i) / kCircleSegments;
                        const b2Vec2 next = c->m_p + c->m_radius * b2Vec2(std::cos(a), std::sin(a));
                        line(prev, next);
                        prev = next;
                    }
                    line(c->m_p, c->m_p + b2Vec2(c->m_radius, 0));
                    break;
                }
                case b2Shape::e_polygon: {
                    const auto* p = static_cast<const b2PolygonShape*>(s);
                    for (int i = 0; i < p->m_count; ++i)
                        line(p->m_vertices[i], p->m_vertices[(i + 1) % p->m_count]);
                    break;
                }
                case b2Shape::e_edge: {
                    const auto* e = static_cast<const b2EdgeShape*>(s);
                    line(e->m_vertex1, e->m_vertex2);
                    break;
                }
                case b2Shape::e_chain: {
                    const auto* c = static_cast<const b2ChainShape*>(s);
                    // No wrap-around as for polygons: a chain may be open, and a Box2D loop
                    // repeats its first vertex at the end.
                    for (int i = 0; i + 1 < c->m_count; ++i) line(c->m_vertices[i], c->m_vertices[i + 1]);
                    break;
                }
                default:
                    break;
            }
        }
    }
}

std::vector<PhysicsDebugDraw::Segment> PhysicsDebugDraw::Collect(Scene& scene) {
    std::vector<Segment> out;
    Collect(scene, out);
    return out;
}

}  // namespace ms
