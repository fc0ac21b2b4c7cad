// The demo world: three projects with collections, nested folders, a few dozen files of many kinds
// with several versions, tags and comments, and one workspace of the demo user ready to sync.
import path from "node:path";

import { contentFor } from "./asset-content.mjs";
import { streamPathOf } from "./catalog.mjs";

export const DEMO_USERS = {
  alice: { password: "tesmar", name: "Alice Archer" },
  bob: { password: "tesmar", name: "Bob Baker" },
  carol: { password: "tesmar", name: "Carol Chen" },
};
export const DEMO_LOGIN = { user: "alice", password: "tesmar" };

const SEVEN_TAGS = ["car", "hero", "vehicle", "low-poly", "approved", "trailer", "racing"];

// Each file: path within the collection and its revisions (author, age in days, description,
// optional Blender scene); optional tags, comment thread and thumbnail kind.
// The newest changes decide the demo user's recent assets, newest first: the hero car (alice has
// a workspace for it), the captain (a workspace to create), the decals (another user has them
// open) and, fourth, the teddy of Nimbus Toys, a project alice is not a member of.
const PROJECTS = [
  {
    id: "aurora",
    name: "Aurora Racing",
    members: ["alice", "bob"],
    collections: [
      {
        name: "vehicles",
        createdBy: "alice",
        cover: true,
        files: [
          {
            path: "hero_car.blend",
            revisions: [
              ["carol", 30, "First blockout of the hero car", "cube"],
              ["alice", 12, "Rounder body, new wheel arches", "sphere"],
              ["bob", 0.2, "Final hero car for the trailer", "monkey"],
            ],
            tags: SEVEN_TAGS,
            thread: "hero",
          },
          {
            path: "models/wheel.blend",
            revisions: [["alice", 20, "Wheel with tyre profile", "torus"]],
            tags: ["wheel"],
          },
          { path: "models/interior/seat.blend", revisions: [["bob", 9, "Racing seat", "cube"]] },
          { path: "models/interior/dashboard.ma", revisions: [["bob", 8, "Dashboard from Maya"]] },
          {
            path: "textures/paint_red.png",
            revisions: [
              ["alice", 15, "Red paint"],
              ["alice", 5, "Brighter red"],
            ],
            tags: ["paint", "texture"],
          },
          {
            path: "textures/paint_blue.jpg",
            revisions: [["alice", 14, "Blue paint"]],
            tags: ["paint"],
          },
          {
            path: "textures/decals.psd",
            revisions: [
              ["carol", 6, "Sponsor decals"],
              ["alice", 1, "Bigger number plate"],
            ],
            tags: ["decals", "photoshop"],
          },
          { path: "textures/carbon.tiff", revisions: [["bob", 11, "Carbon fibre"]] },
          { path: "textures/carbon_old.tif", revisions: [["bob", 25, "Carbon fibre, first try"]] },
          { path: "renders/turntable.gif", revisions: [["carol", 3, "Turntable preview"]] },
          {
            path: "renders/final.bmp",
            revisions: [["carol", 2, "Final still"]],
            thumbnail: "missing",
          },
          { path: "renders/shot_017.raw", revisions: [["carol", 2, "Camera raw of shot 17"]] },
          {
            path: "concept art/sketch 01.jpg",
            revisions: [["carol", 40, "Early sketch"]],
            tags: ["concept"],
          },
          {
            path: "concept art/sketch 02.JPEG",
            revisions: [["carol", 38, "Side view sketch"]],
            tags: ["concept"],
          },
          {
            path: "logo.svg",
            revisions: [
              ["alice", 45, "Team logo"],
              ["alice", 10, "Thicker outline"],
            ],
          },
          { path: "logo.ai", revisions: [["alice", 45, "Team logo source"]] },
          { path: "rig.mb", revisions: [["bob", 7, "Suspension rig"]] },
          { path: "notes.txt", revisions: [["alice", 4, "Handover notes"]], thumbnail: "none" },
          {
            path: "handover.tar.gz",
            revisions: [["bob", 4, "Everything for the vendor"]],
            thumbnail: "none",
          },
        ],
      },
      {
        name: "environments",
        createdBy: "bob",
        cover: true,
        files: [
          {
            path: "track.blend",
            revisions: [
              ["bob", 21, "Track layout", "torus"],
              ["bob", 6, "Pit lane added", "cube"],
            ],
            tags: ["track", "environment"],
          },
          { path: "terrain/heightmap.tiff", revisions: [["bob", 19, "Height map"]] },
          {
            path: "terrain/rocks/rock_01.blend",
            revisions: [["alice", 17, "First rock", "sphere"]],
            tags: ["rock"],
          },
          { path: "skybox.png", revisions: [["bob", 16, "Evening sky"]] },
          { path: "sunset.JPEG", revisions: [["carol", 13, "Reference photo"]] },
          { path: "psd", revisions: [["carol", 13, "Layered file without extension"]] },
        ],
      },
      {
        name: "ui-kit",
        createdBy: "carol",
        cover: false,
        files: [
          { path: "icons/play.svg", revisions: [["carol", 9, "Play icon"]] },
          { path: "icons/pause.svg", revisions: [["carol", 9, "Pause icon"]] },
          { path: "buttons.psd", revisions: [["carol", 8, "Button states"]] },
        ],
      },
    ],
  },
  {
    id: "harbor",
    name: "Harbor Lights",
    members: ["alice", "carol"],
    collections: [
      {
        name: "characters",
        createdBy: "carol",
        cover: true,
        files: [
          {
            path: "captain.blend",
            revisions: [
              ["carol", 18, "Captain base mesh", "monkey"],
              ["carol", 0.6, "Beard and coat", "sphere"],
            ],
            tags: ["character", "captain"],
            thread: "captain",
          },
          { path: "captain_face.psd", revisions: [["carol", 10, "Face paint-over"]] },
          { path: "captain_turnaround.jpg", revisions: [["carol", 9, "Turnaround sheet"]] },
          { path: "sailor.ma", revisions: [["alice", 8, "Sailor from Maya"]] },
          { path: "rigs/sailor.mb", revisions: [["alice", 7, "Sailor rig"]] },
        ],
      },
      {
        name: "props",
        createdBy: "alice",
        cover: true,
        files: [
          {
            path: "lantern.blend",
            revisions: [["alice", 12, "Lantern", "torus"]],
            tags: ["prop", "light"],
          },
          { path: "rope.svg", revisions: [["alice", 12, "Rope pattern"]] },
          { path: "crate.png", revisions: [["carol", 11, "Crate colour map"]] },
          { path: "crate_normal.png", revisions: [["carol", 11, "Crate normal map"]] },
          {
            path: "readme.txt",
            revisions: [["alice", 11, "How the props are named"]],
            thumbnail: "none",
          },
        ],
      },
    ],
  },
  {
    id: "nimbus",
    name: "Nimbus Toys",
    members: ["bob", "carol"],
    collections: [
      {
        name: "catalogue",
        createdBy: "bob",
        cover: true,
        files: [
          {
            path: "teddy.blend",
            revisions: [
              ["bob", 22, "Teddy bear", "monkey"],
              ["bob", 1.5, "Softer fur", "sphere"],
            ],
            tags: ["toy"],
          },
          { path: "box_art.ai", revisions: [["bob", 20, "Box art vectors"]] },
          { path: "box_art.psd", revisions: [["carol", 19, "Box art painting"]] },
          { path: "manual.pdf", revisions: [["bob", 15, "Assembly manual"]], thumbnail: "none" },
          { path: "photos/teddy_front.jpg", revisions: [["carol", 14, "Front photo"]] },
          { path: "photos/teddy_back.jpg", revisions: [["carol", 14, "Back photo"]] },
        ],
      },
    ],
  },
];

function commentThreads(daysAgo) {
  const author = (id) => ({ id, username: id, display_name: DEMO_USERS[id].name });
  const comment = (id, who, hours, content, replies = []) => ({
    id,
    author: author(who),
    created_at: daysAgo(hours / 24).toISOString(),
    content,
    comments: replies,
  });
  return {
    hero: [
      comment(101, "bob", 72, "The rear spoiler clips through the body in the side view.", [
        comment(102, "carol", 50, "Fixed in the latest version, can you check?"),
        comment(103, "alice", 26, "Looks good now, thanks!"),
      ]),
      comment(104, "carol", 20, "Can we get a version with the night livery?"),
    ],
    captain: [
      comment(105, "alice", 96, "Love the beard.", [
        comment(106, "carol", 70, "Thanks! The hat is next."),
      ]),
    ],
  };
}

/** Fills an empty world with the demo; workspace roots go under `dataDir`. */
export function loadDemoData(world, { dataDir, now = new Date() }) {
  const daysAgo = (days) => new Date(now.getTime() - days * 24 * 3600 * 1000);
  for (const [name, { password }] of Object.entries(DEMO_USERS))
    world.sessions.addUser(name, password);
  const threads = commentThreads(daysAgo);
  const pending = [];
  for (const project of PROJECTS) {
    world.catalog.addProject({
      id: project.id,
      name: project.name,
      members: project.members,
      createdAt: daysAgo(60),
    });
    for (const collection of project.collections) {
      world.catalog.addCollection({ projectId: project.id, ...collection, createdAt: daysAgo(50) });
      const stream = streamPathOf(project.id, collection.name);
      for (const file of collection.files) {
        const depotPath = `${stream}/${file.path}`;
        world.catalog.setMeta(depotPath, {
          tags: file.tags ?? [],
          comments: file.thread ? threads[file.thread] : [],
          thumbnail: file.thumbnail ?? "picture",
        });
        file.revisions.forEach(([user, days, description, scene], i) => {
          pending.push({ depotPath, rev: i + 1, user, time: daysAgo(days), description, scene });
        });
      }
    }
  }
  // Changes are numbered in time order, as a real server would have numbered them.
  pending.sort((a, b) => a.time - b.time || a.depotPath.localeCompare(b.depotPath));
  for (const { depotPath, rev, user, time, description, scene } of pending) {
    world.depot.submit({
      user,
      client: `${user}-demo-ws`,
      description,
      time,
      files: [
        {
          depotPath,
          action: rev === 1 ? "add" : "edit",
          content: contentFor(depotPath, rev, { scene }),
        },
      ],
    });
  }
  world.workspaces.create({
    Client: "alice-aurora-vehicles-ws",
    Root: path.join(dataDir, "workspaces", "alice-aurora-vehicles"),
    Stream: streamPathOf("aurora", "vehicles"),
    Options: "allwrite",
    owner: "alice",
  });
  world.otherUsers.open(
    `${streamPathOf("aurora", "vehicles")}/textures/decals.psd`,
    "bob@bob-aurora-vehicles-ws",
  );
}
