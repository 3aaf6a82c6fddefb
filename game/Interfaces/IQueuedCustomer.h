#pragma once
// A customer as the cash register sees it: it joins the queue once a trip, walks to its spot, hands over its
// products one by one and leaves once checked out.
#include "engine/core/Vector.h"

namespace game {

class ProductView;

class IQueuedCustomer {
public:
    virtual ~IQueuedCustomer() = default;
    virtual bool QueuedThisTrip() const = 0;
    // Called by the register that queues it: it joins no queue again before its next trip.
    virtual void MarkQueued() = 0;
    virtual void MoveToPositionInQueue(engine::Vector3 position) = 0;
    virtual bool HasProducts() const = 0;
    virtual ProductView* PopLastProduct() = 0;
    virtual void Checkout() = 0;
};

}  // namespace game
