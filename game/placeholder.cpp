// game library placeholder until the core lands
