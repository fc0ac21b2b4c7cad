"""Tests of the add-on's parts that run without Blender."""
