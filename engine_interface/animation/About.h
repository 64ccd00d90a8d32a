#pragma once
// animation/: Animator controllers built by the scene builders: states, clip lengths,
// transitions, cross-fades and parameters. Their time advances in the frame loop's
// AdvanceFrame step, after the stepped routines; game components read and set parameters.
