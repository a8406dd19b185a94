#!/usr/bin/env python3
"""Drives the bus of a running game by real key presses (xdotool), from its telemetry.

    tools/xdotool-drive.py TELEMETRY_FILE SCREENSHOT_PREFIX [--seconds N]

Follows the game's --telemetry lines as they are written to TELEMETRY_FILE: steers with the
arrow keys towards the route's point ahead, keeps a speed that falls as the target nears,
brakes to a stand at the end of the route and holds the handbrake while the passengers walk,
and clicks each dialog's button as it comes up. Screenshots go to PREFIX-route.png (driving
the first route), PREFIX-bay.png (standing in the bay) and PREFIX-complete.png (the
level-complete panel). Exits 0 once the level is complete, 1 when it fails or time runs out.
"""

import json
import math
import subprocess
import sys
import time

CRUISE_KMH = 32.0
# The braking the controller plans with, m/s²; the bus brakes harder than this.
PLANNED_DECELERATION = 1.6
# Within this of the route's end the bus is brought to a stand, m.
STOP_METRES = 2.0
STEER_DEADBAND_DEGREES = 3.0
PRESS_DELAY_SECONDS = 0.8


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=False)


class Keys:
    """The arrow keys and Space, pressed and released only on a change."""

    def __init__(self):
        self.held = set()

    def hold(self, wanted):
        for key in sorted(self.held - wanted):
            xdotool("keyup", key)
        for key in sorted(wanted - self.held):
            xdotool("keydown", key)
        self.held = set(wanted)


def screenshot(path):
    subprocess.run(["import", "-window", "root", path], check=False)
    print(f"xdotool-drive: screenshot {path}", flush=True)


def click(x, y):
    xdotool("mousemove", "--sync", str(int(x)), str(int(y)))
    time.sleep(0.15)
    xdotool("mousedown", "1")
    time.sleep(0.1)
    xdotool("mouseup", "1")


def lines(path, deadline):
    """The file's lines as the game writes them, until the deadline; the last one again
    while the game writes none (its clock stands still under some panels)."""
    with open(path, encoding="utf-8") as stream:
        pending = ""
        last, last_at = None, time.monotonic()
        while time.monotonic() < deadline:
            chunk = stream.readline()
            if not chunk:
                if last is not None and time.monotonic() - last_at > 0.2:
                    last_at = time.monotonic()
                    yield last
                time.sleep(0.02)
                continue
            pending += chunk
            if not pending.endswith("\n"):
                continue
            line, pending = pending.strip(), ""
            if line.startswith("{"):
                try:
                    last, last_at = json.loads(line), time.monotonic()
                except json.JSONDecodeError:
                    continue
                yield last


def steering(line):
    """The keys that turn the bus towards the route's point ahead."""
    error = bearing_error(line)
    if error > STEER_DEADBAND_DEGREES:
        return {"Right"}
    if error < -STEER_DEADBAND_DEGREES:
        return {"Left"}
    return set()


# With no route drawn yet (the route is drawn once the bus is on the road graph), creep on.
CREEP_KMH = 8.0
# Steering further off the point ahead than this means a bend: slow for it.
BEND_DEGREES = 20.0
BEND_KMH = 18.0


def bearing_error(line):
    """Degrees from the bus's heading to the route's point ahead, right positive."""
    ahead = line.get("ahead")
    if ahead is None:
        return 0.0
    bearing = math.degrees(math.atan2(ahead[0] - line["x"], ahead[1] - line["z"]))
    return (bearing - line["heading"] + 540.0) % 360.0 - 180.0


def wanted_speed(line, route_seen, passing):
    """km/h: cruise, slower into bends, and a braking curve down to the target. The route
    line goes once the bus is a few metres from the bay: from then on the distance alone
    brings it to a stand, at once when the distance grows again (the target is behind)."""
    if line.get("next") is None:
        if not route_seen:
            return CREEP_KMH
        if passing:
            return 0.0
    left = max(line.get("distance", 0.0) - STOP_METRES, 0.0)
    braking = math.sqrt(2.0 * PLANNED_DECELERATION * left) * 3.6
    speed = min(CRUISE_KMH, braking)
    if abs(bearing_error(line)) > BEND_DEGREES:
        speed = min(speed, BEND_KMH)
    return speed


def pedals(line, keys_steer, route_seen, passing):
    speed = line.get("speed", 0.0)
    target = wanted_speed(line, route_seen, passing)
    if target < 1.0:
        # At the route's end: brake to a stand, then hold the handbrake.
        return keys_steer | ({"Down"} if speed > 0.5 else {"space"})
    if speed < target - 1.5:
        return keys_steer | {"Up"}
    if speed > target + 4.0:
        return keys_steer | {"Down"}
    return keys_steer


def main():
    telemetry, prefix = sys.argv[1], sys.argv[2]
    seconds = float(sys.argv[4]) if len(sys.argv) > 4 and sys.argv[3] == "--seconds" else 600.0
    keys = Keys()
    shots = set()
    dialog_since = None
    dialog_seen = None
    started_route = None
    # Whether this leg's route line has been drawn: once it goes again the bus is at the bay.
    route_seen = False
    closest = math.inf
    for line in lines(telemetry, time.monotonic() + seconds):
        state = line.get("state")
        if state == "complete":
            keys.hold(set())
            time.sleep(1.0)
            screenshot(f"{prefix}-complete.png")
            return 0
        if state == "failed":
            keys.hold(set())
            screenshot(f"{prefix}-failed.png")
            print("xdotool-drive: the level failed", file=sys.stderr)
            return 1
        if "button" in line:
            # Stand still while a dialog waits, then press its button as a player would.
            keys.hold({"space"})
            route_seen, closest = False, math.inf
            # The panel slides in: wait until its button has stood still for a moment.
            seen = (line.get("dialog"), tuple(line["button"]))
            if seen != dialog_seen:
                dialog_seen, dialog_since = seen, time.monotonic()
            if time.monotonic() - dialog_since >= PRESS_DELAY_SECONDS:
                print(f"xdotool-drive: pressing the button of '{seen[0]}'", flush=True)
                click(*line["button"])
                dialog_seen, dialog_since = None, None
                time.sleep(0.5)
            continue
        dialog_seen = None
        if state == "boarding":
            route_seen, closest = False, math.inf
            keys.hold({"space"})
            if "bay" not in shots and abs(line.get("speed", 0.0)) < 0.5:
                shots.add("bay")
                screenshot(f"{prefix}-bay.png")
            continue
        if state != "driving":
            keys.hold(set())
            continue
        if started_route is None:
            started_route = time.monotonic()
        if "route" not in shots and time.monotonic() - started_route > 6.0:
            shots.add("route")
            screenshot(f"{prefix}-route.png")
        route_seen = route_seen or line.get("next") is not None
        distance = line.get("distance", 0.0)
        passing = route_seen and distance > closest + 0.3
        if route_seen:
            closest = min(closest, distance)
        keys.hold(pedals(line, steering(line), route_seen, passing))
    keys.hold(set())
    print("xdotool-drive: the level was not complete in time", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
