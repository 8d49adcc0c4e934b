#!/usr/bin/env python3
"""Draws everything under assets/. Run it after changing a shape here, and commit what it writes."""

import base64
import json
import math
import struct
import zlib
from pathlib import Path

ASSETS = Path(__file__).resolve().parents[2] / "assets"


def material(name, rgb, metallic=0.0, roughness=0.5):
    linear = [round((channel / 255) ** 2.2, 4) for channel in bytes.fromhex(rgb)]
    surface = {"baseColorFactor": linear + [1], "metallicFactor": metallic, "roughnessFactor": roughness}
    return {"name": name, "pbrMetallicRoughness": surface}


def turn(axis, degrees):
    half = math.radians(degrees) / 2
    return [round(math.sin(half), 5) if each == axis else 0 for each in "xyz"] + [round(math.cos(half), 5)]


def lathe(profile, sides=20):
    """Turns (radius, height) points, from the bottom up, about y. Returns (position, normal) pairs and indices."""
    vertices, indices = [], []
    for (r0, y0), (r1, y1) in zip(profile, profile[1:]):
        length = math.hypot(r1 - r0, y1 - y0)
        outwards, upwards = (y1 - y0) / length, (r0 - r1) / length
        first = len(vertices)
        for side in range(sides):
            x, z = math.sin(math.tau * side / sides), math.cos(math.tau * side / sides)
            vertices += [((r * x, y, r * z), (outwards * x, upwards, outwards * z)) for r, y in ((r0, y0), (r1, y1))]
            here, ahead = first + 2 * side, first + 2 * ((side + 1) % sides)
            indices += [here, ahead, ahead + 1, here, ahead + 1, here + 1]
    return vertices, indices


def rod(radius, length, end_radius=None):
    return lathe([(0, 0), (radius, 0), (end_radius or radius, length), (0, length)], sides=8)


class Gltf:
    def __init__(self, *materials):
        self.bytes = b""
        self.file = {"asset": {"version": "2.0"}, "materials": list(materials)}

    def add(self, kind, entry):
        self.file.setdefault(kind, []).append(entry)
        return len(self.file[kind]) - 1

    def accessor(self, packed, **fields):
        view = self.add("bufferViews", {"buffer": 0, "byteOffset": len(self.bytes), "byteLength": len(packed)})
        self.bytes += packed + bytes(-len(packed) % 4)
        return self.add("accessors", {"bufferView": view, **fields})

    def vectors(self, values):
        packed = b"".join(struct.pack("<3f", *value) for value in values)
        axes = list(zip(*struct.iter_unpack("<3f", packed)))
        return self.accessor(packed, componentType=5126, type="VEC3", count=len(values),
                             min=[min(axis) for axis in axes], max=[max(axis) for axis in axes])

    def mesh(self, *surfaces):
        """Each surface is a material's name and a shape."""
        names = [each["name"] for each in self.file["materials"]]
        primitives = []
        for name, (vertices, indices) in surfaces:
            positions, normals = zip(*vertices)
            packed = struct.pack(f"<{len(indices)}H", *indices)
            primitives.append({
                "attributes": {"POSITION": self.vectors(positions), "NORMAL": self.vectors(normals)},
                "indices": self.accessor(packed, componentType=5123, type="SCALAR", count=len(indices)),
                "material": names.index(name),
            })
        return self.add("meshes", {"primitives": primitives})

    def node(self, name, **fields):
        return self.add("nodes", {"name": name, **fields})

    def save(self, path, *roots):
        if roots:
            self.file.update(scene=0, scenes=[{"nodes": list(roots)}])
        if self.bytes:
            uri = "data:application/octet-stream;base64," + base64.b64encode(self.bytes).decode()
            self.file["buffers"] = [{"byteLength": len(self.bytes), "uri": uri}]
        write(path, json.dumps({key: value for key, value in self.file.items() if value != []}).encode() + b"\n")


def write(path, content):
    (ASSETS / path).parent.mkdir(parents=True, exist_ok=True)
    (ASSETS / path).write_bytes(content)


def extinguisher():
    gltf = Gltf(material("paint", "d8261c", roughness=0.3), material("label", "f4f1e8", roughness=0.8),
                material("rubber", "24262b", roughness=0.7), material("brass", "e0b84a", 0.4, 0.3))
    tank = [(0, 0), (0.075, 0), (0.075, 0.36), (0.068, 0.39), (0.05, 0.415), (0.022, 0.43), (0, 0.43)]
    body = gltf.mesh(("paint", lathe(tank)), ("label", lathe([(0.076, 0.15), (0.076, 0.29)])),
                     ("rubber", lathe([(0, -0.001), (0.079, -0.001), (0.079, 0.035), (0.07, 0.035)])))
    lever = gltf.mesh(("rubber", rod(0.009, 0.13)))
    hose = gltf.mesh(("rubber", rod(0.009, 0.1)))
    nozzle = gltf.mesh(("rubber", rod(0.009, 0.26, 0.02)))
    gltf.save(
        "models/extinguisher.gltf",
        gltf.node("Body", mesh=body),
        gltf.node("Valve", mesh=gltf.mesh(("brass", rod(0.02, 0.07))), translation=[0, 0.425, 0]),
        gltf.node("Lever", mesh=lever, translation=[-0.015, 0.495, 0], rotation=turn("z", -68)),
        gltf.node("Handle", mesh=lever, translation=[-0.01, 0.47, 0], rotation=turn("z", -98)),
        gltf.node("Hose", mesh=hose, translation=[-0.01, 0.46, 0], rotation=turn("z", 115)),
        gltf.node("Nozzle", mesh=nozzle, translation=[-0.098, 0.422, 0], rotation=turn("z", 178)))


def evening_sun():
    gltf = Gltf()
    light = {"type": "directional", "color": [1, 0.6, 0.3], "intensity": 1}
    gltf.file.update(extensionsUsed=["KHR_lights_punctual"], extensions={"KHR_lights_punctual": {"lights": [light]}})
    gltf.save("models/evening_sun.gltf",
              gltf.node("Light", rotation=turn("x", -15), extensions={"KHR_lights_punctual": {"light": 0}}))


def cordon():
    gltf = Gltf(material("orange", "f26a1b"), material("stripe", "f4f1e8"))
    cone = gltf.mesh(("orange", lathe([(0, 0), (0.2, 0), (0.2, 0.03), (0.14, 0.03), (0.025, 0.7), (0, 0.7)])),
                     ("stripe", lathe([(0.088, 0.35), (0.062, 0.5)])))
    places = {"Left": -1.2, "Middle": 0, "Right": 1.2}
    gltf.save("scenes/cordon.gltf", *(gltf.node(name, mesh=cone, translation=[x, -1.6, -4]) for name, x in places.items()))


def dusk(side=64):
    def colour(x, y, z):
        height = y / math.hypot(x, y, z)
        far = (24, 36, 84) if height > 0 else (28, 26, 32)
        share = min(abs(height) * (1.6 if height > 0 else 6), 1) ** 0.6
        return bytes(round(near + (end - near) * share) for near, end in zip((244, 158, 96), far))

    faces = [lambda u, v: (1, -v, -u), lambda u, v: (-1, -v, u), lambda u, v: (u, 1, v),
             lambda u, v: (u, -1, -v), lambda u, v: (u, -v, 1), lambda u, v: (-u, -v, -1)]
    steps = [(2 * i + 1) / side - 1 for i in range(side)]
    rows = b"".join(b"\0" + b"".join(colour(*face(u, v)) for u in steps) for face in faces for v in steps)

    def chunk(kind, content):
        return struct.pack(">I", len(content)) + kind + content + struct.pack(">I", zlib.crc32(kind + content))

    header = struct.pack(">IIBBBBB", side, 6 * side, 8, 2, 0, 0, 0)
    write("skies/dusk.png", b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) +
          chunk(b"IEND", b""))


if __name__ == "__main__":
    extinguisher()
    evening_sun()
    cordon()
    dusk()
    Gltf(material("steel", "c8ccd2", 0.9, 0.15)).save("materials/steel.gltf")
