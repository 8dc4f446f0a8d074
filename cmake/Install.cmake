# Install rules are collected here by the units that install something.
