// Touch on the picture, as the mouse the game knows: a tap is a click where
// it lands, a long press the right button (the game's menu; it closes the
// place menu), a swipe down one notch of the wheel towards the player's past
// (the backlog). A touch with more than one finger is none of these.
"use strict";

const QuorvaleTouch = (() => {
  const kLongPressMs = 500;
  const kSlopPx = 12; // a finger this far from where it came down is moving
  const kSwipePx = 48;

  // page: { canvas, push(kind, a, b), at(e) -> [x, y] in the game's pixels, kEvent }
  function start({ canvas, push, at, kEvent }) {
    let touch = null; // { x, y, point, fingers, timer, long, moved }

    const point = (t) => ({ clientX: t.clientX, clientY: t.clientY });
    canvas.addEventListener("touchstart", (e) => {
      e.preventDefault(); // no mouse events made up after it
      canvas.focus();
      if (touch) {
        clearTimeout(touch.timer);
        touch.fingers = Math.max(touch.fingers, e.touches.length);
        return;
      }
      const t = e.changedTouches[0];
      touch = { x: t.clientX, y: t.clientY, point: at(point(t)), fingers: e.touches.length, long: false, moved: false };
      touch.timer = setTimeout(() => {
        if (!touch || touch.moved || touch.fingers > 1) return;
        touch.long = true;
        push(kEvent.mouseMove, ...touch.point);
        push(kEvent.rightDown, ...touch.point);
        push(kEvent.rightUp, ...touch.point);
      }, kLongPressMs);
    }, { passive: false });

    canvas.addEventListener("touchmove", (e) => {
      e.preventDefault();
      if (!touch) return;
      const t = e.changedTouches[0];
      if (Math.hypot(t.clientX - touch.x, t.clientY - touch.y) > kSlopPx) touch.moved = true;
    }, { passive: false });

    const end = (e, cancelled) => {
      e.preventDefault();
      if (!touch || e.touches.length > 0) return;
      const done = touch;
      touch = null;
      clearTimeout(done.timer);
      if (cancelled || done.long || done.fingers > 1) return;
      const t = e.changedTouches[0];
      const dx = t.clientX - done.x;
      const dy = t.clientY - done.y;
      if (dy > kSwipePx && Math.abs(dy) > 2 * Math.abs(dx)) {
        push(kEvent.wheel, 1);
      } else if (!done.moved) {
        push(kEvent.mouseMove, ...done.point);
        push(kEvent.mouseDown, ...done.point);
        push(kEvent.mouseUp, ...done.point);
      }
    };
    canvas.addEventListener("touchend", (e) => end(e, false), { passive: false });
    canvas.addEventListener("touchcancel", (e) => end(e, true), { passive: false });
  }

  return { start };
})();
